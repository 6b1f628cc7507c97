// The music's level under the effects and after a lost level: plain arithmetic on time.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/MusicLevel.h"

using sl::MusicLevel;

namespace {

// Steps the level at 60 frames a second from `from` to `to` and returns it.
float stepTo(MusicLevel& music, double from, double to) {
    for (double t = from; t < to - 1e-9;) {
        t = std::min(t + 1.0 / 60.0, to);
        music.advance(t);
    }
    return music.level();
}

}  // namespace

TEST(MusicLevel, StepsAsideQuicklyForAnEffectAndSwellsBackSlowly) {
    MusicLevel music;
    EXPECT_FLOAT_EQ(music.advance(0), MusicLevel::kFull);
    music.duck(1.0);  // an effect from 0 to 1 s
    EXPECT_FLOAT_EQ(stepTo(music, 0, MusicLevel::kDuckSeconds + 1.0 / 60), MusicLevel::kDucked);
    EXPECT_FLOAT_EQ(stepTo(music, 0.05, 0.99), MusicLevel::kDucked) << "held while the effect sounds";
    const float halfway = stepTo(music, 0.99, 1.0 + MusicLevel::kReturnSeconds / 2);
    EXPECT_NEAR(halfway, (MusicLevel::kFull + MusicLevel::kDucked) / 2, 0.03f);
    EXPECT_FLOAT_EQ(stepTo(music, 1.0 + MusicLevel::kReturnSeconds / 2, 1.5), MusicLevel::kFull);
}

TEST(MusicLevel, OverlappingEffectsHoldItDownUntilTheLastEnds) {
    MusicLevel music;
    music.duck(0.5);
    music.duck(0.3);  // shorter, started later: changes nothing
    stepTo(music, 0, 0.2);
    music.duck(0.9);
    EXPECT_FLOAT_EQ(stepTo(music, 0.2, 0.89), MusicLevel::kDucked);
    EXPECT_GT(stepTo(music, 0.89, 1.0), MusicLevel::kDucked);
}

TEST(MusicLevel, FadesOutAfterALossWhateverTheEffectsAndComesBackFromSilence) {
    MusicLevel music;
    music.setOut(true);
    const float half = stepTo(music, 0, MusicLevel::kFailFadeSeconds / 2);
    EXPECT_NEAR(half, 0.5f, 0.02f);
    music.duck(1.9);  // the lose sound: the fade goes on down past the duck level
    EXPECT_FLOAT_EQ(stepTo(music, MusicLevel::kFailFadeSeconds / 2, 2.0), 0.0f);
    EXPECT_FLOAT_EQ(stepTo(music, 2.0, 5.0), 0.0f) << "stays out";
    music.setOut(false);
    const float rising = stepTo(music, 5.0, 5.0 + MusicLevel::kComeBackSeconds / 4);
    EXPECT_GT(rising, 0.0f);
    EXPECT_LT(rising, MusicLevel::kDucked);
    EXPECT_FLOAT_EQ(stepTo(music, 5.0 + MusicLevel::kComeBackSeconds / 4, 7.0), MusicLevel::kFull);
}

TEST(MusicLevel, TimeThatGoesBackwardsChangesNothing) {
    MusicLevel music;
    music.duck(1.0);
    stepTo(music, 0, 0.5);
    EXPECT_FLOAT_EQ(music.advance(0.1), MusicLevel::kDucked);
}
