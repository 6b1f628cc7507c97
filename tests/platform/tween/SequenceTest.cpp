// Sequences: appended and inserted tweens, waits, calls, loops and killing.
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace sl;
using namespace sl::testing;

namespace {

using Sequences = TweenFixture;

TEST_F(Sequences, PartsRunInTurnAndLoopsRestartFromTheStart) {
    // An obstacle's cycle: wait 1 s, down to 0.7 over 2 s, wait 1 s, up to 2.8 over 2 s. It starts
    // at 4.9, so a restart visibly goes back there.
    auto& obstacle = scene.createObject("obstacle");
    obstacle.setPosition({0, 4.9f, 0});
    Sequence cycle = engine.sequence()
                         .appendWait(1)
                         .append(engine.moveAxisTo(obstacle, Axis::Y, 0.7f, 2).ease(EaseKind::Linear))
                         .appendWait(1)
                         .append(engine.moveAxisTo(obstacle, Axis::Y, 2.8f, 2).ease(EaseKind::Linear))
                         .loops(-1);
    // One pass is 1 + 2 + 1 + 2; the endless loop count does not enter into it.
    EXPECT_FLOAT_EQ(cycle.duration(), 6);
    struct Sample {
        double at;
        float y;
    };
    // Times must rise and be multiples of the 0.25 s frame, or run() would step past them. At 5 s
    // the second move is half done: 0.7 + 2.1 / 2 = 1.75. At exactly 6 s the new pass already
    // shows, so 4.9 is expected and not 2.8.
    const Sample samples[] = {
        {1, 4.9f},       {2, 2.8f},  {3, 0.7f},
        {4, 0.7f},       {5, 1.75f},  // the second part starts where the first ended
        {5.75, 2.5375f},              // and ends at 2.8 as 6 s comes
        {6, 4.9f},       {7, 4.9f},  {8, 2.8f},
        {9, 0.7f},       {12, 4.9f},  // back to the start, again and again
    };
    double now = 0;
    for (const Sample& s : samples) {
        run(s.at - now);
        now = s.at;
        EXPECT_NEAR(obstacle.position().y, s.y, 1e-4f) << "at " << s.at;
    }
    EXPECT_TRUE(cycle.playing());
}

TEST_F(Sequences, InsertedCallsFireOncePerPassAtTheirTimes) {
    std::vector<std::string> log;
    // The label is copied into the callback, which runs long after this call returns, and the
    // clock is read only when it fires.
    auto note = [&](std::string what) {
        return [&log, what, this] { log.push_back(what + "@" + std::to_string(scene.clock().time())); };
    };
    auto& o = scene.createObject("o");
    Sequence s = engine.sequence()
                     .append(engine.moveTo(o, {1, 0, 0}, 1))
                     .insertCall(0, note("start"))
                     .insertCall(0.5f, note("inside"))
                     .insertCall(1, note("end"))
                     .loops(2)
                     .onLoop(note("loop"))
                     .onComplete(note("complete"));
    run(3);
    // The frame at 1 s closes the first pass and opens the second, so end, loop and start share
    // one time. The last pass also reports its loop, then completes without another start.
    const std::vector<std::string> expected = {
        "start@0.250000",  // the first frame after it was made: time 0 of the timeline
        "inside@0.500000", "end@1.000000", "loop@1.000000", "start@1.000000",
        "inside@1.500000", "end@2.000000", "loop@2.000000", "complete@2.000000",
    };
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(s.alive());
}

TEST_F(Sequences, InsertedTweensOverlapAndChildDelaysCount) {
    auto& a = scene.createObject("a");
    auto& b = scene.createObject("b");
    // The returned handle is dropped here; the engine keeps the sequence running without it.
    engine.sequence()
        .append(engine.moveTo(a, {4, 0, 0}, 2).ease(EaseKind::Linear))
        .insert(1, engine.moveTo(b, {2, 0, 0}, 1).delay(0.5f).ease(EaseKind::Linear));
    // The insert at 1 s plus the child's own delay of 0.5 s puts b's start at 1.5 s. By then a has
    // covered 1.5 / 2 of 4, which is 3. Half a second later b is halfway to 2.
    run(1.5);  // b has just started
    EXPECT_TRUE(near(a.position(), {3, 0, 0}));
    EXPECT_TRUE(near(b.position(), {0, 0, 0}));
    run(0.5);
    EXPECT_TRUE(near(a.position(), {4, 0, 0}));
    EXPECT_TRUE(near(b.position(), {1, 0, 0}));
}

TEST_F(Sequences, KillingASequenceStopsItsCallsAndChildren) {
    auto& o = scene.createObject("o");
    int calls = 0, completions = 0;
    // Named before it is filled because a callback below captures it by reference to kill it; it
    // must outlive both runs.
    Sequence s = engine.sequence();
    s.append(engine.moveTo(o, {4, 0, 0}, 2))
        .insertCall(0.5f, [&] { ++calls; })
        .insertCall(1,
                    [&] {
                        ++calls;
                        s.kill();  // from its own call
                    })
        .insertCall(1.5f, [&] { ++calls; })
        .onComplete([&] { ++completions; });
    run(1);
    const glm::vec3 stoppedAt = o.position();
    // Long enough to pass the call at 1.5 s and the move's end at 2 s, neither of which may happen
    // now.
    run(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(o.position(), stoppedAt);
    // The child tween must leave the engine together with its sequence.
    EXPECT_EQ(engine.tweenCount(), 0u);
}

TEST_F(Sequences, ATimelineIsFixedOnceItRuns) {
    auto& o = scene.createObject("o");
    Tween started = engine.moveTo(o, {1, 0, 0}, 1);
    Sequence s = engine.sequence().appendWait(1);
    // A single frame starts both one-second timelines without finishing them, so the errors below
    // come from having started.
    run(0.25);
    EXPECT_THROW(s.appendWait(1), std::logic_error);
    EXPECT_THROW(engine.sequence().append(started), std::logic_error);
    // Made after that frame, so it has not started: the first sequence accepts it, and the second
    // refuses it because it already belongs to one.
    Tween child = engine.moveTo(o, {2, 0, 0}, 1);
    engine.sequence().append(child);
    EXPECT_THROW(engine.sequence().append(child), std::logic_error);
}

}  // namespace
