// The browser's on/off vibrator: what reaches the motor for one-shots, waveforms and cancels.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/haptics/OnOffVibrator.h"

using namespace sl;

namespace {

struct Motor {
    std::vector<std::int64_t> calls;  // every call: ms on, 0 for off
    OnOffVibrator vibrator(bool present = true) {
        return OnOffVibrator([this](std::int64_t ms) { calls.push_back(ms); }, present);
    }
};

}  // namespace

TEST(OnOffVibrator, OneShotsDropTheAmplitudeAndCancelStops) {
    Motor motor;
    OnOffVibrator v = motor.vibrator();
    EXPECT_TRUE(v.hasVibrator());
    EXPECT_FALSE(v.hasAmplitudeControl());
    v.vibrate(20, 80);
    v.vibrate(40);
    v.cancel();
    v.cancel();  // already off: no call
    EXPECT_EQ(motor.calls, (std::vector<std::int64_t>{20, 40, 0}));
    EXPECT_THROW(v.vibrate(-1), std::invalid_argument);
}

TEST(OnOffVibrator, WaveformsPlaySegmentBySegment) {
    const struct {
        const char* name;
        std::vector<std::int64_t> timings;
        std::vector<int> amplitudes;
        int repeat;
        std::vector<std::int64_t> calls;  // after 100 steps of 10 ms
    } cases[] = {
        // Pauses turn the motor off; amplitudes only say on or off.
        {"pause first", {30, 50, 20, 40}, {0, 255, 0, 90}, -1, {50, 0, 40, 0}},
        {"on after on restarts the time", {20, 30}, {100, 200}, -1, {20, 30, 0}},
        {"repeats from its index", {200, 300}, {0, 255}, 1, {300, 300, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Motor motor;
        OnOffVibrator v = motor.vibrator();
        v.vibrateWaveform(c.timings, c.amplitudes, c.repeat);
        for (int i = 0; i < 100; ++i) v.step(0.010);
        // A waveform that starts with a pause makes no call until its first on-segment.
        EXPECT_EQ(motor.calls, c.calls);
    }
}

TEST(OnOffVibrator, ANewCallReplacesAWaveformAndNoVibratorMeansNoCalls) {
    Motor motor;
    OnOffVibrator v = motor.vibrator();
    v.vibrateWaveform({100, 100}, {255, 0}, 0);
    v.vibrate(15);
    for (int i = 0; i < 50; ++i) v.step(0.010);
    EXPECT_EQ(motor.calls, (std::vector<std::int64_t>{100, 15}));

    Motor none;
    OnOffVibrator absent = none.vibrator(false);
    EXPECT_FALSE(absent.hasVibrator());
    absent.vibrate(20);
    absent.vibrateWaveform({10, 10}, {255, 0}, 0);
    absent.step(1.0);
    EXPECT_TRUE(none.calls.empty());
}
