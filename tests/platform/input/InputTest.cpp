// The input snapshot: edges per frame, edges latched for the physics step, and the held states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"

using namespace sl;

namespace {

// What one hook saw of the pointer and of the Space key.
struct Seen {
    std::string hook;  // "step" or "frame"
    // The first two are edges, the last is the state at the moment of the call, so a tap inside
    // one frame gives pressed and released with held false.
    bool pressed, released, held;
    bool keyPressed, keyReleased, keyHeld;
    // Compares the hook name and all six flags, so a comparison of two vectors also checks how
    // many hooks ran and in what order.
    bool operator==(const Seen&) const = default;
};

// gtest prints a failed comparison through this operator; bools come out as 0 or 1, as in step{p1
// r0 h1 kp0 kr0 kh0}.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << s.hook << "{p" << s.pressed << " r" << s.released << " h" << s.held << " kp" << s.keyPressed
              << " kr" << s.keyReleased << " kh" << s.keyHeld << "}";
}

// Asks the input the same questions from both hooks. Both append to one vector, which keeps the
// order in which steps and the frame hook ran.
class Probe : public Component {
  public:
    std::vector<Seen> seen;

  private:
    void record(const char* hook) {
        const Input& in = scene().service<Input>();
        seen.push_back({hook, in.pointerPressed(), in.pointerReleased(), in.pointerHeld(),
                        in.keyPressed(Key::Space), in.keyReleased(Key::Space), in.keyHeld(Key::Space)});
    }
    void onPhysicsStep() override { record("step"); }
    void onFrame() override { record("frame"); }
};

// Members are initialised in the order they are declared, and input and probe refer into the
// scene, so scene has to stay first.
struct InputScene : ::testing::Test {
    Scene scene;
    Input& input = scene.addService<Input>();
    Probe& probe = scene.createObject("probe").add<Probe>();

    // Runs one frame and returns what the hooks saw in it.
    std::vector<Seen> frame(double dt) {
        // Emptied before the frame runs, so the result holds this frame's hooks alone: a frame
        // without a step returns a single "frame" entry.
        probe.seen.clear();
        scene.frame(dt);
        return probe.seen;
    }
};

// Shorthands: pointer pressed / released / held, nothing about keys.
Seen step(bool p, bool r, bool h) {
    // The three trailing values are the key flags, so a comparison with this shorthand also
    // demands that Space shows nothing.
    return {"step", p, r, h, false, false, false};
}
Seen atFrame(bool p, bool r, bool h) {
    return {"frame", p, r, h, false, false, false};
}

// Frame lengths are picked against the 0.02 s fixed step; the comments count the physics steps
// each frame runs, given what the frames before left in the accumulator.
constexpr double kNoStep = 0.01;

TEST_F(InputScene, PressInAFrameWithoutPhysicsStepIsSeenByTheNextStepOnly) {
    // Injected between frames; the event shows up in the snapshot of the next scene.frame().
    input.inject(InputEvent::pointerDown({10, 20}));
    // 0.01 s is less than a step, so the frame hook alone runs, and 0.01 s stays in the
    // accumulator. The next frame then has 0.05 s to spend: two steps, with 0.01 s left over.
    EXPECT_EQ(frame(kNoStep), (std::vector<Seen>{atFrame(true, false, true)}));
    // The next frame has two steps: the first sees the latched press, the second and the frame
    // hook do not (the press belongs to the frame before).
    EXPECT_EQ(frame(0.04), (std::vector<Seen>{step(true, false, true), step(false, false, true),  // 2 steps
                                              atFrame(false, false, true)}));
    // 0.01 s left plus 0.03 s makes the two steps. The press was used up by the first step of the
    // frame before, so held is all that remains.
    EXPECT_EQ(frame(0.03), (std::vector<Seen>{step(false, false, true), step(false, false, true),  // 2 steps
                                              atFrame(false, false, true)}));
}

TEST_F(InputScene, EdgeInAFrameWithStepsIsSeenByItsFirstStepAndItsFrameHooks) {
    // Leaves 0.01 s in the accumulator, which sets the step counts below: 0.05 s gives two steps
    // and leaves 0.01 s, and the 0.01 s frame after it then completes exactly one.
    frame(kNoStep);
    input.inject(InputEvent::pointerDown({0, 0}));
    // Here the press arrives in the same frame as the steps, so the first step and the frame hook
    // both report it. The second step must not, or code in the physics hook would act twice on one
    // press.
    EXPECT_EQ(frame(0.04), (std::vector<Seen>{step(true, false, true), step(false, false, true),  // 2 steps
                                              atFrame(true, false, true)}));
    input.inject(InputEvent::pointerUp({0, 0}));
    EXPECT_EQ(frame(0.01),
              (std::vector<Seen>{step(false, true, false), atFrame(false, true, false)}));  // 1 step
    // Neither edge may survive into a frame without events.
    EXPECT_EQ(frame(0.02), (std::vector<Seen>{step(false, false, false), atFrame(false, false, false)}));
}

TEST_F(InputScene, TapInOneFrameCountsBothEdgesAndLeavesThePointerUp) {
    input.inject(InputEvent::pointerDown({5, 5}));
    input.inject(InputEvent::pointerUp({5, 5}));
    // Both edges are kept although the pointer ends where it began; code that looked at held alone
    // would miss the tap.
    EXPECT_EQ(frame(kNoStep), (std::vector<Seen>{atFrame(true, true, false)}));
    // The step still gets both edges from the earlier frame, with held already false. The frame
    // hook has seen them, so it gets nothing.
    EXPECT_EQ(frame(0.02),
              (std::vector<Seen>{step(true, true, false), atFrame(false, false, false)}));  // 1 step
}

TEST_F(InputScene, PressAndReleaseInTwoFramesWithoutStepsReachTheStepTogether) {
    input.inject(InputEvent::pointerDown({5, 5}));
    frame(0.005);
    input.inject(InputEvent::pointerUp({5, 5}));
    // The two frames add up to 0.01 s, too little for a step. The frame hook sees just the
    // release, since the press belonged to the frame before, while the latch for the step gathers
    // both.
    EXPECT_EQ(frame(0.005), (std::vector<Seen>{atFrame(false, true, false)}));
    EXPECT_EQ(frame(0.02),
              (std::vector<Seen>{step(true, true, false), atFrame(false, false, false)}));  // 1 step
}

TEST_F(InputScene, KeysLatchLikeThePointer) {
    input.inject(InputEvent::keyDown(Key::Space));
    EXPECT_EQ(frame(kNoStep), (std::vector<Seen>{{"frame", false, false, false, true, false, true}}));
    input.inject(InputEvent::keyUp(Key::Space));
    // The first step gets the press of the earlier frame together with the release of this one,
    // and held is already false. The frame hook reports the release alone.
    EXPECT_EQ(frame(0.04), (std::vector<Seen>{{"step", false, false, false, true, true, false},
                                              {"step", false, false, false, false, false, false},
                                              {"frame", false, false, false, false, true, false}}));
    EXPECT_FALSE(input.keyHeld(Key::A));
}

// One frame's events from a fresh start, and the snapshot they leave.
struct EventCase {
    const char* name;
    std::vector<InputEvent> events;
    bool pressed, released, held;
    // The position follows every event, also a hover or a stray release. The press point changes
    // on a press that counts and otherwise keeps its value, which is {0, 0} before the first
    // press.
    glm::vec2 position, pressPosition;
};

TEST_F(InputScene, SnapshotFollowsTheEventsOfTheFrame) {
    using E = InputEvent;
    // A second down while the pointer is held is no new press: it moves the position to {5, 6} but
    // leaves the press point at {1, 2}. After an up in between it does count, so the press point
    // becomes {7, 8}. An up without a down gives no released edge.
    const std::vector<EventCase> cases = {
        {"press", {E::pointerDown({1, 2})}, true, false, true, {1, 2}, {1, 2}},
        {"drag keeps the press point",
         {E::pointerDown({1, 2}), E::pointerMove({30, 40})},
         true,
         false,
         true,
         {30, 40},
         {1, 2}},
        {"tap", {E::pointerDown({1, 2}), E::pointerUp({3, 4})}, true, true, false, {3, 4}, {1, 2}},
        {"tap then press again",
         {E::pointerDown({1, 2}), E::pointerUp({1, 2}), E::pointerDown({7, 8})},
         true,
         true,
         true,
         {7, 8},
         {7, 8}},
        {"repeated press",
         {E::pointerDown({1, 2}), E::pointerDown({5, 6})},
         true,
         false,
         true,
         {5, 6},
         {1, 2}},
        {"release without press", {E::pointerUp({9, 9})}, false, false, false, {9, 9}, {0, 0}},
        {"hover", {E::pointerMove({4, 4})}, false, false, false, {4, 4}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's scene on purpose: a pointer left held by one case would change the
        // edges of the next.
        Scene scene;
        Input& in = scene.addService<Input>();
        for (const auto& e : c.events) in.inject(e);
        // One frame turns the injected events into the snapshot, and the values are read after it,
        // outside the hooks.
        scene.frame(kNoStep);
        EXPECT_EQ(in.pointerPressed(), c.pressed);
        EXPECT_EQ(in.pointerReleased(), c.released);
        EXPECT_EQ(in.pointerHeld(), c.held);
        EXPECT_EQ(in.pointerPosition(), c.position);
        EXPECT_EQ(in.pressPosition(), c.pressPosition);
    }
}

TEST_F(InputScene, ScriptedSourceDrivesTheSnapshotInGameTime) {
    auto& script = input.addSource<ScriptedInputSource>();
    // Press and release share one due time, so they must arrive in the same frame, in the order
    // they were pushed.
    script.press(0.5, {100, 200});
    script.release(0.5, {100, 200});
    script.key(1.0, Key::Space);

    // -1 stands for "not seen", so an edge that never comes fails the comparison below.
    int tapFrame = -1, keyDownFrame = -1, keyUpFrame = -1;
    // Frames count from 1, so frame f ends at f/60 s: 0.5 s is frame 30 and 1.0 s is frame 60. The
    // frames up to 70 leave room for the key to come up.
    for (int f = 1; f <= 70; ++f) {
        scene.frame(1.0 / 60);
        if (input.pointerPressed() && input.pointerReleased()) tapFrame = f;
        if (input.keyPressed(Key::Space)) keyDownFrame = f;
        if (input.keyReleased(Key::Space)) keyUpFrame = f;
    }
    EXPECT_EQ(tapFrame, 30);
    EXPECT_EQ(keyDownFrame, 60);
    // The script was given no time for the release; it follows one frame after the key went down.
    EXPECT_EQ(keyUpFrame, 61);
    EXPECT_TRUE(script.finished());
}

}  // namespace
