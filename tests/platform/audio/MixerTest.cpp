// The mixer and the SDL output: summing at volumes, fades instead of clicks, the limiter, the voice
// caps, mute and pause, the tap; the dummy SDL driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/core/RunContext.h"

using namespace sl;

namespace {

constexpr float kHeadroom = Mixer::kHeadroom;

std::shared_ptr<const AudioClip> clipOf(std::vector<float> samples) {
    return std::make_shared<const AudioClip>(AudioClip{"test", std::move(samples)});
}

// A constant signal: the hardest case for clicks, since any jump in gain shows in full.
std::shared_ptr<const AudioClip> level(float value, std::size_t frames = 48000) {
    return clipOf(std::vector<float>(frames, value));
}

std::vector<float> mixed(Mixer& mixer, std::size_t frames, int channels = 1) {
    std::vector<float> out(frames * static_cast<std::size_t>(channels), -9.0f);
    mixer.mix(out.data(), frames, channels);
    return out;
}

float largestStep(const std::vector<float>& s, float before) {
    float step = 0;
    for (float v : s) {
        step = std::max(step, std::abs(v - before));
        before = v;
    }
    return step;
}

TEST(MixerTest, SumsVoicesAtTheirVolumesUnderTheHeadroomAndDropsEndedOnes) {
    Mixer mixer;
    mixer.start(level(0.5f, 1000), 1.0f, false);
    const Mixer::VoiceId quiet = mixer.start(level(0.4f, 1000), 0.5f, false);
    mixed(mixer, Mixer::kFadeInFrames);
    EXPECT_FLOAT_EQ(mixed(mixer, 1)[0], (0.5f + 0.2f) * kHeadroom);
    EXPECT_EQ(mixed(mixer, 3, 2)[5], mixed(mixer, 1)[0]) << "every channel alike";
    mixer.setVolume(quiet, 1.0f);
    mixed(mixer, Mixer::kFadeInFrames);
    EXPECT_FLOAT_EQ(mixed(mixer, 1)[0], 0.9f * kHeadroom) << "volume glides to its new value";
    mixed(mixer, 1000);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(mixed(mixer, 4), std::vector<float>(4, 0.0f));
}

TEST(MixerTest, LoopsWrapAndMutingSilencesWithoutStopping) {
    Mixer mixer;
    // A ramp 0..1 over 200 frames, looping: after the fade-in the output follows it round.
    std::vector<float> ramp(200);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 200.0f;
    const Mixer::VoiceId loop = mixer.start(clipOf(ramp), 1.0f, true);
    const std::vector<float> first = mixed(mixer, 450);
    EXPECT_FLOAT_EQ(first[250], ramp[50] * kHeadroom);
    EXPECT_FLOAT_EQ(first[449], ramp[49] * kHeadroom);
    mixer.setMuted(true);
    mixed(mixer, Mixer::kMasterFadeFrames);
    EXPECT_EQ(mixed(mixer, 10), std::vector<float>(10, 0.0f));
    mixer.setMuted(false);
    const std::vector<float> back = mixed(mixer, Mixer::kMasterFadeFrames + 1);
    // 450 + 480 + 10 + 480 frames played: it went on while muted.
    EXPECT_FLOAT_EQ(back.back(), ramp[(450 + 480 + 10 + 480) % 200] * kHeadroom);
    EXPECT_TRUE(mixer.playing(loop));
    mixer.setLoop(loop, false);
    mixed(mixer, 200);
    EXPECT_FALSE(mixer.playing(loop)) << "the round in progress was the last";
}

// Every way a sound begins or ends, with a constant signal at full volume: the output never jumps
// by more than a fade's step, and it does get where it is going.
TEST(MixerTest, NoClickWhereverASoundStartsOrEnds) {
    constexpr float kValue = 0.8f;
    // The fastest fade moves the output by value·headroom/kFadeInFrames a frame.
    const float kLimit = kValue * kHeadroom / static_cast<float>(Mixer::kFadeInFrames) * 1.05f;
    struct Case {
        const char* name;
        std::function<void(Mixer&)> before;  // sets the scene, mixed for 2000 frames
        std::function<void(Mixer&)> change;  // the transition, mixed for 4000 frames
        float endsAt;                        // what the output settles to, in units of the headroom
    };
    const auto clip = level(kValue);
    const std::vector<Case> cases = {
        {"start", [](Mixer&) {}, [&](Mixer& m) { m.start(clip, 1.0f, false); }, kValue},
        {"stop", [&](Mixer& m) { m.start(clip, 1.0f, true); }, [](Mixer& m) { m.stopAll(); }, 0.0f},
        {"the clip's own end", [&](Mixer& m) { m.start(level(kValue, 3000), 1.0f, false); }, [](Mixer&) {},
         0.0f},
        {"a volume change", [&](Mixer& m) { m.setVolume(m.start(clip, 1.0f, true), 1.0f); },
         [](Mixer& m) { m.setVolume(1, 0.1f); }, 0.1f * kValue},
        {"mute", [&](Mixer& m) { m.start(clip, 1.0f, true); }, [](Mixer& m) { m.setMuted(true); }, 0.0f},
        {"unmute",
         [&](Mixer& m) {
             m.setMuted(true);
             m.start(clip, 1.0f, true);
         },
         [](Mixer& m) { m.setMuted(false); }, kValue},
        {"pause", [&](Mixer& m) { m.start(clip, 1.0f, true); }, [](Mixer& m) { m.setPaused(true); }, 0.0f},
        {"a steal when the mixer is full",
         [&](Mixer& m) {
             // One audible voice, then 31 silent ones behind it; the next start takes the oldest.
             m.start(clip, 1.0f, false);
             for (std::size_t i = 1; i < Mixer::kMaxVoices; ++i) m.start(level(0.0f), 1.0f, false);
         },
         [](Mixer& m) { m.start(level(0.0f), 1.0f, false); }, 0.0f},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        c.before(mixer);
        const std::vector<float> settled = mixed(mixer, 2000);
        c.change(mixer);
        const std::vector<float> after = mixed(mixer, 4000);
        EXPECT_LE(largestStep(settled, 0.0f), kLimit) << c.name;
        EXPECT_LE(largestStep(after, settled.back()), kLimit) << c.name;
        EXPECT_NEAR(after.back(), c.endsAt * kHeadroom, 1e-4f) << c.name;
    }
}

TEST(MixerTest, TheLimiterHoldsTheSumUnderFullScaleAndLetsGoAfter) {
    Mixer mixer;
    // 32 loud sines in step: 32 × 0.9 × headroom would be twenty times full scale.
    std::vector<float> sine(4800);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = 0.9f * static_cast<float>(std::sin(6.283185307 * 440.0 * static_cast<double>(i) / 48000.0));
    for (std::size_t i = 0; i < Mixer::kMaxVoices; ++i) mixer.start(clipOf(sine), 1.0f, false);
    const std::vector<float> loud = mixed(mixer, 4800);
    float peak = 0;
    for (float v : loud) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, Mixer::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.8f) << "held at the ceiling, not squashed far below it";

    // A quiet voice afterwards comes back to its full level within a second.
    mixer.start(level(0.2f, 96000), 1.0f, false);
    mixed(mixer, 48000);
    EXPECT_NEAR(mixed(mixer, 1)[0], 0.2f * kHeadroom, 0.002f);
}

TEST(MixerTest, VoiceCapsKeepACrowdFromFloodingTheMix) {
    Mixer mixer;
    const auto jump = level(0.1f);
    // A crowd of 200 jumping in one frame is one jump.
    Mixer::VoiceId first = mixer.start(jump, 1.0f, false);
    for (int i = 1; i < 200; ++i) EXPECT_EQ(mixer.start(jump, 1.0f, false), 0u);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_TRUE(mixer.playing(first));

    // The same clip started again and again, each once the one before it is under way: four at most.
    for (int i = 0; i < 10; ++i) {
        mixed(mixer, Mixer::kRetriggerFrames);
        EXPECT_NE(mixer.start(jump, 1.0f, false), 0u);
    }
    mixed(mixer, Mixer::kFadeOutFrames);
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoicesPerClip);

    // 100 different sounds at once: 32, the music among them, for loops are never taken.
    mixer.stopAll();
    mixed(mixer, Mixer::kFadeOutFrames);
    const Mixer::VoiceId music = mixer.start(level(0.1f), 0.5f, true);
    for (int i = 0; i < 100; ++i) mixer.start(level(0.01f), 1.0f, false);
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
    EXPECT_TRUE(mixer.playing(music));
    mixed(mixer, 100);
    for (int i = 0; i < 100; ++i) mixer.start(level(0.01f), 1.0f, false);
    mixed(mixer, Mixer::kFadeOutFrames);
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices) << "stolen voices fade out and go";
    EXPECT_TRUE(mixer.playing(music));
}

TEST(MixerTest, APauseHoldsEveryVoiceWhereItIsAndDropsOneShotsStartedMeanwhile) {
    Mixer mixer;
    std::vector<float> ramp(4000);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 4000.0f;
    mixer.start(clipOf(ramp), 1.0f, true);
    mixed(mixer, 1000);
    mixer.setPaused(true);
    mixed(mixer, Mixer::kMasterFadeFrames);  // the fade down still moves the music on
    EXPECT_EQ(mixed(mixer, 5000), std::vector<float>(5000, 0.0f));
    EXPECT_EQ(mixer.start(level(0.5f), 1.0f, false), 0u) << "it would be heard late";
    mixer.setPaused(false);
    const std::vector<float> back = mixed(mixer, Mixer::kMasterFadeFrames + 1);
    EXPECT_FLOAT_EQ(back.back(), ramp[1000 + Mixer::kMasterFadeFrames * 2] * kHeadroom)
        << "the 5000 paused frames did not count";
}

TEST(MixerTest, TheTapSeesEveryMixedFrame) {
    struct Collect : MixTap {
        std::vector<float> seen;
        void take(const float* mono, std::size_t frames) override {
            seen.insert(seen.end(), mono, mono + frames);
        }
    } tap;
    Mixer mixer;
    mixer.setTap(&tap);
    mixer.start(level(0.5f), 1.0f, true);
    const std::vector<float> stereo = mixed(mixer, 300, 2);
    ASSERT_EQ(tap.seen.size(), 300u);
    for (std::size_t i = 0; i < 300; ++i) ASSERT_EQ(tap.seen[i], stereo[2 * i]);
    mixer.setTap(nullptr);
    mixed(mixer, 10);
    EXPECT_EQ(tap.seen.size(), 300u);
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
    audio.mixer().start(level(0.8f), 0.5f, true);

    // The device's thread is held off while the test pulls as the callback would.
    std::vector<float> stream(2048 * SdlAudioOutput::kChannels, -9.0f);
    auto pull = [&] {
        SDL_LockAudioDevice(sdl.device());
        sdl.render(reinterpret_cast<std::uint8_t*>(stream.data()),
                   static_cast<int>(stream.size() * sizeof(float)));
        SDL_UnlockAudioDevice(sdl.device());
    };
    pull();
    pull();
    for (float s : stream) ASSERT_FLOAT_EQ(s, 0.4f * kHeadroom);
    audio.setMuted(true);
    pull();
    pull();
    for (float s : stream) ASSERT_EQ(s, 0.0f);
}

TEST_F(SdlAudioTest, NoDeviceMeansOneWarningAndSilentPlay) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    RunContext run;
    Log::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    AudioService audio;
    audio.setOutput(std::make_unique<SdlAudioOutput>());
    EXPECT_FALSE(audio.output().isOpen());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("audio: ", 0), 0u);
    EXPECT_NE(audio.mixer().start(level(0.5f), 1.0f, false), 0u) << "the game plays on";
}

}  // namespace
