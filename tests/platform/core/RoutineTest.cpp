// Routines: waits in game time, stopping with their object.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scene.h"

using namespace sl;

namespace {

// Checks when coroutines run, resume and end as a scene advances in frames of 1/60 s. Runner's
// routines append to marks around their waits, so the number of marks tells how far a routine got
// and their values tell at what time. Routines are started through the component, which ties them
// to its object: deactivating or destroying that object, or a parent of it, ends them. The scene's
// routine count shows whether finished ones were dropped.
class Runner : public Component {
  public:
    std::vector<double> marks;
    // One mark is made before the wait and one after it, so a size of 1 means started and 2 means
    // resumed.
    Routine waitThenMark(double s) {
        marks.push_back(scene().clock().time());
        co_await seconds(s);
        marks.push_back(scene().clock().time());
    }
    Routine unscaledWait(double s) {
        co_await unscaledSeconds(s);
        marks.push_back(scene().clock().unscaledTime());
    }
    Routine deactivateSelf() {
        co_await nextFrame();
        owner().setOwnActive(false);
        marks.push_back(-1);  // still runs to the next wait
        co_await nextFrame();
        marks.push_back(-2);  // never reached
    }
};

double frames(Scene& scene, int n) {
    for (int i = 0; i < n; ++i) scene.frame(1.0 / 60);
    return scene.clock().time();
}

TEST(Routine, RunsAtOnceToItsFirstWaitAndResumesWhenTheGameTimeIsUp) {
    Scene scene;
    auto& r = scene.createObject("o").add<Runner>();
    r.startRoutine(r.waitThenMark(1.5));
    ASSERT_EQ(r.marks.size(), 1u);
    // 89 frames are 1.483 s, just short of the 1.5 s wait; the 90th frame reaches it.
    frames(scene, 89);
    EXPECT_EQ(r.marks.size(), 1u);
    frames(scene, 1);
    ASSERT_EQ(r.marks.size(), 2u);
    EXPECT_NEAR(r.marks[1], 1.5, 1e-9);
    EXPECT_EQ(scene.routines().count(), 0u);
}

TEST(Routine, GameWaitsStretchWithTheTimeScaleUnscaledOnesDoNot) {
    Scene scene;
    auto& r = scene.createObject("o").add<Runner>();
    scene.clock().setTimeScale(0.5f);
    r.startRoutine(r.waitThenMark(1.0));
    r.startRoutine(r.unscaledWait(1.0));
    frames(scene, 60);
    // One mark is the start of the game-time wait, the other the end of the unscaled one, which
    // makes no mark at its start. Game time is only 0.5 s here and needs 60 more frames to reach
    // 1.0 s.
    ASSERT_EQ(r.marks.size(), 2u);  // the unscaled one finished after one real second
    EXPECT_NEAR(r.marks[1], 1.0, 1e-9);
    frames(scene, 60);
    EXPECT_EQ(r.marks.size(), 3u);
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    Scene scene;
    auto& parent = scene.createObject("parent");
    auto& r = parent.createChild("o").add<Runner>();
    const RoutineId id = r.startRoutine(r.waitThenMark(0.5));
    // Switching off the parent is enough, and the routine is gone at once, before another frame
    // runs.
    parent.setOwnActive(false);
    EXPECT_FALSE(scene.routines().running(id));
    parent.setOwnActive(true);
    frames(scene, 60);
    EXPECT_EQ(r.marks.size(), 1u);  // never resumed, not even after reactivation

    r.startRoutine(r.waitThenMark(0.5));
    parent.destroy();
    frames(scene, 60);
    EXPECT_EQ(scene.routines().count(), 0u);
}

TEST(Routine, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Scene scene;
    auto& r = scene.createObject("o").add<Runner>();
    r.startRoutine(r.deactivateSelf());
    frames(scene, 5);
    EXPECT_EQ(r.marks, (std::vector<double>{-1}));
    EXPECT_EQ(scene.routines().count(), 0u);
}

TEST(Routine, CannotStartOnAnInactiveObjectAndCanBeStoppedById) {
    Scene scene;
    auto& o = scene.createObject("o");
    auto& r = o.add<Runner>();
    o.setOwnActive(false);
    // An id of 0 means nothing was started. Calling waitThenMark only makes the coroutine; its
    // body runs when it is started, so no mark appears.
    EXPECT_EQ(r.startRoutine(r.waitThenMark(0.1)), 0u);
    EXPECT_TRUE(r.marks.empty());
    o.setOwnActive(true);
    const RoutineId id = r.startRoutine(r.waitThenMark(0.1));
    r.stopRoutine(id);
    frames(scene, 30);
    // 30 frames are 0.5 s, well past the 0.1 s wait, so the only mark is the one made at the
    // start.
    EXPECT_EQ(r.marks.size(), 1u);
}

}  // namespace
