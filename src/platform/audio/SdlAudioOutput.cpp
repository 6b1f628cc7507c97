#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

namespace sl {
namespace {

void pull(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioOutput*>(self)->render(stream, bytes);
}

// While SDL looks for a sound device, the system's sound libraries write their own complaints
// to the standard error (a line about XDG_RUNTIME_DIR, eight lines from ALSA on a machine without
// a sound card). They say nothing the one line of the game does not, so they are held aside: let
// through when a device opens after all, dropped when none does.
class HeldErrors {
  public:
    HeldErrors() {
#ifndef __EMSCRIPTEN__
        std::fflush(stderr);
        file_ = std::tmpfile();
        if (file_) saved_ = dup(STDERR_FILENO);
        if (saved_ >= 0 && dup2(fileno(file_), STDERR_FILENO) < 0) {
            close(saved_);
            saved_ = -1;
        }
#endif
    }
    HeldErrors(const HeldErrors&) = delete;
    HeldErrors& operator=(const HeldErrors&) = delete;
    ~HeldErrors() {
        release(false);
    }

    // Puts the standard error back; what was held goes to it when `pass` is set.
    void release(bool pass) {
#ifndef __EMSCRIPTEN__
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
            if (pass) {
                std::rewind(file_);
                char buffer[4096];
                std::size_t n = 0;
                while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
                    std::fwrite(buffer, 1, n, stderr);
            }
        }
        if (file_) std::fclose(file_);
        file_ = nullptr;
#else
        (void)pass;
#endif
    }

  private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace

bool SdlAudioOutput::open(Mixer& mixer) {
    close();
    mixer_ = &mixer;
    HeldErrors held;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        held.release(false);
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
        held.release(false);
        Log::warn("audio", std::string("no audio device (") + SDL_GetError() + "); playing on silently");
        close();
        return false;
    }
    // At once: a device left paused plays silence meanwhile.
    SDL_PauseAudioDevice(device_, 0);
    held.release(true);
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
