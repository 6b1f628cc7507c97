#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

namespace sl {
namespace {

void pull(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioOutput*>(self)->render(stream, bytes);
}

}  // namespace

bool SdlAudioOutput::open(Mixer& mixer) {
    close();
    mixer_ = &mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn("audio", std::string("no audio (") + SDL_GetError() + "); playing on silently");
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = pull;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the device wants, so the mixer's format holds.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        Log::warn("audio", std::string("no audio device (") + SDL_GetError() + "); playing on silently");
        close();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

void SdlAudioOutput::render(std::uint8_t* stream, int bytes) {
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels);
    if (!mixer_) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    // SDL hands over a byte buffer that is suitably aligned for the format it was opened with.
    mixer_->mix(reinterpret_cast<float*>(stream), frames, kChannels);
}

}  // namespace sl
