// The frame order, the clock and the fixed physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"

using namespace sl;

namespace {

// Drives a scene frame by frame and checks the order of its callbacks, the number of fixed physics
// steps and the clock's readings. Component hooks, a service and a coroutine all append words to
// this shared list, so one comparison proves the order across the three kinds. The list outlives
// every scene, so whoever reads it has to clear it between frames. Later tests count steps
// instead, or check service lookup and the seeded random numbers.
std::vector<std::string> g_log;

class Hooks : public Component {
    void onFirstFrame() override { g_log.push_back("first"); }
    void onPhysicsStep() override { g_log.push_back("physicsHook"); }
    void onFrame() override { g_log.push_back("frameHook"); }
    void onLateFrame() override { g_log.push_back("lateHook"); }
};

class Stages : public Service {
    void frameStart(Scene&) override { g_log.push_back("input"); }
    void physicsStep(Scene& s, float step) override {
        EXPECT_FLOAT_EQ(step, 0.02f);
        EXPECT_FLOAT_EQ(s.clock().delta(), 0.02f);
        g_log.push_back("world");
    }
    void afterPhysicsStep(Scene&) override { g_log.push_back("afterStep"); }
    void advance(Scene&) override { g_log.push_back("tweens"); }
    void render(Scene&) override { g_log.push_back("render"); }
    void frameEnd(Scene&) override { g_log.push_back("end"); }
};

class Waiter : public Component {
  public:
    // The wait comes before the push, so starting the routine logs nothing and each later resume
    // logs one word.
    Routine run() {
        for (;;) {
            co_await nextFrame();
            g_log.push_back("routine");
        }
    }
    void onCreate() override { startRoutine(run()); }
};

class Doomed : public Component {
    void onDestroy() override { g_log.push_back("destroyed"); }
    // Asking for destruction in the late hook shows that it is deferred: "render" is still logged
    // before "destroyed".
    void onLateFrame() override { owner().destroy(); }
};

TEST(FrameLoop, RunsThePhasesInTheWrittenOrder) {
    Scene scene;
    scene.addService<Stages>();
    auto& o = scene.createObject("o");
    o.add<Hooks>();
    o.add<Waiter>();
    // The frame is as long as one physics step, so exactly one step falls into it and the expected
    // list has no repeats.
    scene.frame(0.02);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"input", "first", "physicsHook", "world", "afterStep", "frameHook",
                                        "routine", "tweens", "lateHook", "render", "end"}));
    g_log.clear();
    o.add<Doomed>();
    scene.frame(0.02);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"input", "physicsHook", "world", "afterStep", "frameHook", "routine",
                                        "tweens", "lateHook", "render", "destroyed", "end"}));
    g_log.clear();
}

TEST(FrameLoop, PhysicsStepsFollowTheAccumulatedGameTime) {
    struct Case {
        double frame;
        float scale;
        int frames;
        int steps;
    };
    // Steps are the scaled time divided by 0.02 s: 60 frames of 1/60 s make 1 s and 50 steps,
    // while the stalled frame gives 0.333 / 0.02 = 16.7, so 16 whole steps.
    const Case cases[] = {
        {1.0 / 60, 1.0f, 60, 50},  // some frames hold no step
        {0.05, 1.0f, 2, 5},        // one frame may hold several
        {1.0 / 60, 0.5f, 60, 25},  // scaled game time
        {1.0 / 60, 0.0f, 60, 0},   // paused
        {1.0, 1.0f, 1, 16},        // a stall is cut to 1/3 s
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps time left in one accumulator from adding a step to the
        // next case.
        Scene scene;
        struct Count : Service {
            int steps = 0;
            void physicsStep(Scene&, float) override { ++steps; }
        };
        auto& count = scene.addService<Count>();
        scene.clock().setTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) scene.frame(c.frame);
        EXPECT_EQ(count.steps, c.steps) << c.frame << " x" << c.scale;
    }
}

TEST(FrameLoop, ClockKeepsGameAndUnscaledTimeApart) {
    Scene scene;
    scene.clock().setTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) scene.frame(1.0 / 60);
    EXPECT_NEAR(scene.clock().time(), 0.5, 1e-9);
    EXPECT_NEAR(scene.clock().unscaledTime(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(scene.clock().delta(), 1.0f / 120);
    EXPECT_FLOAT_EQ(scene.clock().unscaledDelta(), 1.0f / 60);
    EXPECT_EQ(scene.clock().frameCount(), 60u);
}

TEST(FrameLoop, ServiceLookupNamesTheMissingType) {
    Scene scene;
    try {
        // No Stages was added to this scene, so the lookup must throw; FAIL is reached only if it
        // returns.
        scene.service<Stages>();
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Stages"), std::string::npos);
    }
}

TEST(Random, IsSeededAndIncludesBothEnds) {
    Random a(7), b(7), c(8);
    bool sawLow = false, sawHigh = false, differs = false;
    for (int i = 0; i < 2000; ++i) {
        const int x = a.range(3, 4);
        EXPECT_EQ(x, b.range(3, 4));
        if (c.range(3, 4) != x) differs = true;
        ASSERT_TRUE(x == 3 || x == 4);
        sawLow |= x == 3;
        sawHigh |= x == 4;
        const float f = a.value();
        // The value is thrown away, but b has to draw as often as a or the two sequences would
        // drift apart.
        b.value();
        ASSERT_TRUE(f >= 0.0f && f < 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh && differs);
    // An empty exclusive range answers its lower bound instead of failing.
    EXPECT_EQ(a.rangeExclusive(5, 5), 5);
    EXPECT_EQ(a.range(-2, -2), -2);
}

}  // namespace
