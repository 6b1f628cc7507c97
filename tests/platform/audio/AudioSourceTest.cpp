// Play state in game time (headless, no device): clips end after their length, loops go on, and
// the mixer is kept free of voices nobody will ever pull.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

using namespace sl;

namespace {

std::shared_ptr<const AudioClip> clipOf(double seconds, float value = 0.5f) {
    return std::make_shared<const AudioClip>(AudioClip{
        "test", std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), value)});
}

class AudioSourceTest : public ::testing::Test {
  protected:
    Scene scene;
    AudioService& audio = scene.addService<AudioService>();
    AudioSource& source = scene.createObject("Source").add<AudioSource>();

    // Frames until the source stops playing, up to a limit.
    int framesPlaying(int limit = 1000) {
        int frames = 0;
        while (source.isPlaying() && frames < limit) {
            scene.frame(1.0 / 60);
            ++frames;
        }
        return frames;
    }
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInGameTime) {
    for (auto [seconds, frames] : {std::pair{0.5, 30}, {0.25, 15}, {1.0 / 60, 1}}) {
        source.setClip(clipOf(seconds));
        source.play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(framesPlaying(), frames) << seconds;
    }
    EXPECT_EQ(audio.mixer().voiceCount(), 0u) << "with nothing pulling, ended voices are dropped";
}

TEST_F(AudioSourceTest, ALoopPlaysOnAndStoppingItsLoopFinishesTheRound) {
    source.setClip(clipOf(0.5));
    source.setLoop(true);
    source.play();
    EXPECT_EQ(framesPlaying(100), 100);
    EXPECT_EQ(audio.mixer().voiceCount(), 1u);
    // 100 frames = 1.667 s: the fourth round is a third through and has 20 frames left.
    source.setLoop(false);
    EXPECT_EQ(framesPlaying(), 20);
}

TEST_F(AudioSourceTest, StopDeactivationAndOneShots) {
    source.setClip(clipOf(1.0));
    source.play();
    source.playOnce(clipOf(0.1));
    EXPECT_EQ(audio.mixer().voiceCount(), 2u);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.mixer().voiceCount(), 0u);

    source.playOnce(clipOf(0.1));
    EXPECT_FALSE(source.isPlaying()) << "a one-shot does not count as playing";
    source.play();
    source.owner().setOwnActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.mixer().voiceCount(), 0u);
    source.play();
    EXPECT_FALSE(source.isPlaying()) << "an inactive source plays nothing";

    source.autoPlay = true;
    source.owner().setOwnActive(true);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
