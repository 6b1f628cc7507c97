// The mixer and the SDL output: summing, volume, clamping, looping, mute; the dummy SDL driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/core/Log.h"

using namespace sl;

namespace {

std::shared_ptr<const AudioClip> clipOf(std::vector<float> samples) {
    return std::make_shared<const AudioClip>(AudioClip{"test", std::move(samples)});
}

std::vector<float> mixed(Mixer& mixer, std::size_t frames, int channels = 1) {
    std::vector<float> out(frames * static_cast<std::size_t>(channels), -9.0f);
    mixer.mix(out.data(), frames, channels);
    return out;
}

TEST(MixerTest, SumsVoicesAtTheirVolumesClampsAndDropsEndedOnes) {
    Mixer mixer;
    mixer.start(clipOf({0.5f, 0.5f, 0.5f}), 1.0f, false);
    const Mixer::VoiceId quiet = mixer.start(clipOf({0.4f, 0.4f}), 0.5f, false);
    EXPECT_EQ(mixed(mixer, 1), std::vector<float>{0.7f});
    mixer.setVolume(quiet, 1.0f);
    mixer.start(clipOf({1.0f}), 1.0f, false);
    EXPECT_EQ(mixed(mixer, 1), std::vector<float>{1.0f}) << "0.5 + 0.4 + 1.0 clamps to 1";
    EXPECT_EQ(mixed(mixer, 2, 2), (std::vector<float>{0.5f, 0.5f, 0.0f, 0.0f}))
        << "every channel, then silence";
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(MixerTest, LoopsWrapAndMutingSilencesWithoutStopping) {
    Mixer mixer;
    const Mixer::VoiceId loop = mixer.start(clipOf({0.1f, 0.2f, 0.3f}), 1.0f, true);
    EXPECT_EQ(mixed(mixer, 5), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f}));
    mixer.setMuted(true);
    EXPECT_EQ(mixed(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
    mixer.setMuted(false);
    EXPECT_EQ(mixed(mixer, 1), std::vector<float>{0.2f}) << "it went on playing while muted";
    mixer.setLoop(loop, false);
    EXPECT_EQ(mixed(mixer, 3), (std::vector<float>{0.3f, 0.0f, 0.0f}));
    EXPECT_FALSE(mixer.playing(loop));
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(SdlAudioTest, TheDeviceMixesWhatPlaysAndMutingGivesSilence) {
    auto output = std::make_unique<SdlAudioOutput>();
    SdlAudioOutput& sdl = *output;
    AudioService audio(std::move(output));
    ASSERT_TRUE(sdl.isOpen()) << SDL_GetError();
    // A steady signal, so what the device thread already took does not change what is left.
    audio.mixer().start(clipOf(std::vector<float>(48000, 0.8f)), 0.5f, true);

    // The device's thread is held off while the test pulls as the callback would.
    std::vector<float> stream(256 * SdlAudioOutput::kChannels, -9.0f);
    auto pull = [&] {
        SDL_LockAudioDevice(sdl.device());
        sdl.render(reinterpret_cast<std::uint8_t*>(stream.data()),
                   static_cast<int>(stream.size() * sizeof(float)));
        SDL_UnlockAudioDevice(sdl.device());
    };
    pull();
    for (float s : stream) ASSERT_FLOAT_EQ(s, 0.4f);
    audio.setMuted(true);
    pull();
    for (float s : stream) ASSERT_EQ(s, 0.0f);
}

TEST_F(SdlAudioTest, NoDeviceMeansOneWarningAndSilentPlay) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    Log::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    AudioService audio;
    audio.setOutput(std::make_unique<SdlAudioOutput>());
    Log::setSink(nullptr);
    EXPECT_FALSE(audio.output().isOpen());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("audio: ", 0), 0u);
    EXPECT_NE(audio.mixer().start(clipOf({0.5f}), 1.0f, false), 0u) << "the game plays on";
}

}  // namespace
