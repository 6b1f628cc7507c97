// The interval timer: ticks, repeat counts and the held-tick mode.
#include <gtest/gtest.h>

#include "framework/CurrentTime.h"
#include "framework/Timer.h"
#include "platform/core/Scene.h"

using namespace sl;

namespace {

// A scene with one timer, driven in frames of 0.25 s. That length is exact in binary, so tick
// times add up without error and can be compared with ==.
struct TimerRig {
    sl::Scene scene;
    Timer& timer = scene.createObject("timer").add<Timer>();
    std::vector<double> ticks;
    int completions = 0;
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(0.25);
    }
    // The action keeps a pointer to this rig, so the rig must stay where it is for as long as the
    // timer can tick.
    Timer::Action tick() {
        return [this] { ticks.push_back(scene.clock().time()); };
    }
};

TEST(Timer, EndlessTimerTicksWhenTheCountedTimeReachesEachInterval) {
    TimerRig rig;
    rig.timer.set(true, 2.0f, rig.tick());
    // 20 frames make 5 s, so the multiples 2 and 4 are reached and 6 is not.
    rig.frames(20);
    EXPECT_EQ(rig.ticks, (std::vector<double>{2.0, 4.0}));
}

TEST(Timer, TicksKeepToTheMultiplesOfTheIntervalWhateverTheFrameLength) {
    struct Case {
        double frame;
        float interval;
        int frames;
        // The frames, counted from 1, on which a tick is due. With 0.3 s at 0.25 s frames, the
        // multiples 0.3, 0.6, 0.9, 1.2 and 1.5 are first reached at 0.5, 0.75, 1.0, 1.25 and 1.5
        // s, which are frames 2 to 6.
        std::vector<int> tickFrames;
    };
    // 1/60 s frames sum to just under 2 s at frame 120; a 0.3 s timer at 0.25 s frames ticks at
    // the first frame past each multiple, not 0.3 s after the frame that ticked.
    for (const Case& c : {Case{1.0 / 60, 2.0f, 400, {120, 240, 360}}, Case{0.25, 0.3f, 6, {2, 3, 4, 5, 6}},
                          Case{0.1, 0.1f, 5, {1, 2, 3, 4, 5}}}) {
        sl::Scene scene;
        Timer& timer = scene.createObject("timer").add<Timer>();
        std::vector<int> ticks;
        int frame = 0;
        // The action captures the loop counter by reference, which is why the counter is declared
        // outside the loop: each tick records the frame it happened in.
        timer.set(true, c.interval, [&] { ticks.push_back(frame); });
        for (frame = 1; frame <= c.frames; ++frame) scene.frame(c.frame);
        EXPECT_EQ(ticks, c.tickFrames) << "frames of " << c.frame << " s, interval " << c.interval;
    }
}

TEST(Timer, DelayHoldsBackTheFirstTick) {
    TimerRig rig;
    // The delay takes the place of the first interval and is not added to it: the first tick comes
    // at 1.5 s, not 2.0 s, and the next one 0.5 s later.
    rig.timer.delay = 1.5f;
    rig.timer.set(true, 0.5f, rig.tick());
    rig.frames(8);
    EXPECT_EQ(rig.ticks, (std::vector<double>{1.5, 2.0}));
}

TEST(Timer, RepeatCountTicksThatOftenThenCompletesOnce) {
    TimerRig rig;
    int calls = 0;
    rig.timer.onCompleteCall = [&](Timer& t) {
        ++calls;
        // The timer is already disabled when this runs, so a handler sees it as finished.
        EXPECT_FALSE(t.isEnabled);
    };
    rig.timer.set(0.5f, 3, rig.tick(), [&] { ++rig.completions; });
    // These 5 s would have room for ten ticks, so it is the repeat count that ends the timer after
    // three.
    rig.frames(20);
    EXPECT_EQ(rig.ticks, (std::vector<double>{0.5, 1.0, 1.5}));
    EXPECT_EQ(rig.completions, 1);
    EXPECT_EQ(calls, 1);
}

TEST(Timer, AFrameLongerThanTheIntervalTicksOnce) {
    TimerRig rig;
    rig.timer.set(true, 0.1f, rig.tick());
    // Each 0.25 s frame spans at least two multiples of 0.1 s, yet gives a single tick; the
    // surplus is not made up later.
    rig.frames(2);
    EXPECT_EQ(rig.ticks.size(), 2u);
}

TEST(Timer, HeldTickWaitsForItsOwnerAndAnEarlyRequestIsDropped) {
    TimerRig rig;
    // In this overload the interval comes first and the flag asks for held ticks: a due tick waits
    // until markToInvoke is called.
    rig.timer.set(1.0f, true, rig.tick());
    rig.timer.toStart();
    rig.timer.markToInvoke();  // before anything is due: dropped, and this frame's time with it
    rig.frames(1);
    EXPECT_DOUBLE_EQ(rig.timer.currentTime, 0.0);
    rig.frames(4);  // 1 s counted: the tick is due and held
    EXPECT_TRUE(rig.timer.isCanToInvoke);
    rig.frames(8);
    EXPECT_TRUE(rig.ticks.empty());
    EXPECT_DOUBLE_EQ(rig.timer.currentTime, 1.0);  // no counting while held
    rig.timer.markToInvoke();
    rig.frames(1);
    // 1 + 4 + 8 + 1 = 14 frames of 0.25 s put the scene clock at 3.5 s. The tick runs in the frame
    // after the request, not inside the call.
    EXPECT_EQ(rig.ticks, (std::vector<double>{3.5}));
}

TEST(Timer, CountsGameTimeAndStopsWithTheTimeScale) {
    TimerRig rig;
    rig.timer.set(true, 1.0f, rig.tick());
    rig.scene.clock().setTimeScale(0);
    // 10 s of frames at scale 0 add no game time, so the 1 s timer never comes due.
    rig.frames(40);
    EXPECT_TRUE(rig.ticks.empty());
}

TEST(CurrentTimeLabel, ShowsWholeSeconds) {
    sl::Scene scene;
    auto& o = scene.createObject("clock");
    auto& text = o.add<sl::Text>();
    o.add<CurrentTime>();
    for (int i = 0; i < 7; ++i) scene.frame(0.25);
    // 7 frames make 1.75 s: the label cuts the fraction off, where rounding would show 2.
    EXPECT_EQ(text.text(), "1");
}

}  // namespace
