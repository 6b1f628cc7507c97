// Clocks, loops, callbacks, killing, destroyed targets and delayed calls.
#include <cstdint>
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace sl;
using namespace sl::testing;

namespace {

using TweenTiming = TweenFixture;

TEST_F(TweenTiming, CountsFromTheFrameItWasMadeIn) {
    // Made in a frame hook at game time t, a 0.5 s tween ends in the frame whose clock reads t + 0.5,
    // and a call after 0 s runs in the next frame, not in this frame's advance.
    struct Starter : Component {
        TweenEngine* engine = nullptr;
        // -1 means "has not happened". onFrame uses madeAt this way to start its tween and call
        // only once, although the hook runs every frame.
        double madeAt = -1, endedAt = -1;
        std::uint64_t madeIn = 0, calledIn = 0;
        void onFrame() override {
            if (madeAt >= 0) return;
            madeAt = scene().clock().time();
            madeIn = scene().clock().frameCount();
            // With a null setter the tween writes nothing and serves only as a timer for its
            // callback.
            engine->numberTo(0, 1, 0.5f, nullptr).onComplete([this] { endedAt = scene().clock().time(); });
            engine->callAfter(0, [this] { calledIn = scene().clock().frameCount(); });
        }
    };
    auto& starter = scene.createObject("starter").add<Starter>();
    starter.engine = &engine;
    run(2, 1.0 / 60);
    EXPECT_NEAR(starter.endedAt - starter.madeAt, 0.5, 1e-6);
    // The frame counter is compared rather than the time, because a delay of 0 gives no time
    // difference to measure.
    EXPECT_EQ(starter.calledIn, starter.madeIn + 1);
}

TEST_F(TweenTiming, LoopsRepeatFromTheStartAndCallBackAtEveryEnd) {
    std::vector<double> loopsAt, completedAt;
    float value = 0;
    Tween tween = engine.numberTo(0, 1, 0.5f, [&](float v) { value = v; })
                      .ease(EaseKind::Linear)
                      .loops(3)
                      .onLoop([&] { loopsAt.push_back(scene.clock().time()); })
                      .onComplete([&] { completedAt.push_back(scene.clock().time()); });
    // 0.5 s finishes the first repetition and the other 0.125 s is a quarter of the second, hence
    // the value 0.25.
    run(0.625, 1.0 / 64);
    EXPECT_NEAR(value, 0.25f, 1e-4f);  // a quarter into the second repetition, restarted from 0
    run(2, 1.0 / 64);
    // onLoop runs at the end of every repetition, the last one included, so three loops give three
    // calls while onComplete runs once.
    ASSERT_EQ(loopsAt.size(), 3u);
    EXPECT_NEAR(loopsAt[0], 0.5, 1e-6);
    EXPECT_NEAR(loopsAt[1], 1.0, 1e-6);
    EXPECT_NEAR(loopsAt[2], 1.5, 1e-6);
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_NEAR(completedAt[0], 1.5, 1e-6);
    // After the last repetition the value stays at its end and does not jump back to 0.
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.alive());
}

TEST_F(TweenTiming, EndlessLoopsNeverComplete) {
    int loops = 0, completions = 0;
    // A loop count of -1 repeats without end, so onComplete has no last repetition to follow.
    Tween tween = engine.numberTo(0, 1, 0.25f, nullptr).loops(-1).onLoop([&] { ++loops; }).onComplete([&] {
        ++completions;
    });
    // 10 s in repetitions of 0.25 s makes 40 loops, each 15 frames long.
    run(10, 1.0 / 60);
    EXPECT_EQ(loops, 40);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.playing());
}

TEST_F(TweenTiming, GameTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    struct Case {
        float timeScale;
        float game, unscaled;  // progress after 0.5 s of real time
    };
    // At scale 0.5, half a real second is 0.25 s of game time. At scale 0 the game tween stands
    // still while the unscaled one still reaches 0.5.
    const Case cases[] = {{1, 0.5f, 0.5f}, {0.5f, 0.25f, 0.5f}, {0, 0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        float game = 0, unscaled = 0;
        scene.clock().setTimeScale(c.timeScale);
        engine.numberTo(0, 1, 1, [&](float v) { game = v; }).ease(EaseKind::Linear);
        engine.numberTo(0, 1, 1, [&](float v) { unscaled = v; }).ease(EaseKind::Linear).unscaledTime();
        // Frames are stepped directly because the test measures real time: 30 frames of 1/60 s are
        // 0.5 s at any time scale.
        for (int i = 0; i < 30; ++i) scene.frame(1.0 / 60);
        EXPECT_NEAR(game, c.game, 1e-4f);
        EXPECT_NEAR(unscaled, c.unscaled, 1e-4f);
        // Both tweens are only partly done and their setters hold references to game and unscaled,
        // which go out of scope here. Left alive, they would write to dead variables in the next
        // round.
        engine.killAll();
    }
}

TEST_F(TweenTiming, KillingStopsWithoutCompleting) {
    auto& a = scene.createObject("a");
    auto& b = scene.createObject("b");
    int completions = 0;
    auto complete = [&] { ++completions; };
    Tween alone = engine.moveTo(a, {10, 0, 0}, 1).onComplete(complete);
    engine.scaleTo(b, 2, 1).onComplete(complete);
    engine.moveTo(b, {0, 5, 0}, 1).onComplete(complete);
    // The appended tween belongs to the sequence, so killing by its target b has to take the whole
    // sequence with it.
    Sequence holding = engine.sequence().append(engine.moveTo(b, {0, 0, 5}, 1)).onComplete(complete);
    // A tween that kills itself from its own callback.
    Tween selfKilling = engine.numberTo(0, 1, 0.25f, nullptr).loops(-1).onComplete(complete);
    // The callback is attached after the handle exists because it captures that handle by
    // reference. The first loop ends at 0.25 s, so the kill has happened before the checks below.
    selfKilling.onLoop([&selfKilling] { selfKilling.kill(); });
    run(0.5);

    EXPECT_TRUE(engine.isTweening(a));
    EXPECT_TRUE(engine.isTweening(b));
    // Remembered in mid-move, so that any write after the kill would show as a changed position.
    const glm::vec3 stoppedAt = a.position();
    alone.kill();
    EXPECT_FALSE(alone.alive());
    alone.delay(3).restart();              // an inert handle does nothing
    EXPECT_EQ(engine.killTweensOf(b), 3);  // two tweens and the sequence holding a third
    EXPECT_FALSE(holding.alive());
    EXPECT_FALSE(engine.isTweening(a) || engine.isTweening(b));
    run(2);
    // All five onComplete callbacks share this counter, so 0 means that no way of being killed
    // counts as completing.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(selfKilling.alive());
    EXPECT_EQ(a.position(), stoppedAt);
    EXPECT_EQ(engine.tweenCount(), 0u);
}

TEST_F(TweenTiming, ADestroyedTargetEndsItsTweensQuietly) {
    struct Owner : Component {};
    auto& mover = scene.createObject("mover");
    auto& owner = scene.createObject("owner").add<Owner>();
    auto& other = scene.createObject("other");
    int callbacks = 0;
    int written = 0;
    Tween move = engine.moveTo(mover, {5, 0, 0}, 1).onComplete([&] { ++callbacks; });
    // A number tween has no object of its own to watch. The reference to the owner component ties
    // its life to that component.
    Tween number = engine
                       .numberTo(
                           0, 1, 1, [&](float) { ++written; }, Ref<Tracked>(owner))
                       .onLoop([&] { ++callbacks; });
    // Its first half moves an object that survives and its second half one that is destroyed
    // before its turn comes. Losing one target ends the whole sequence, so the call at 0.75 s
    // never runs.
    Sequence sequence = engine.sequence()
                            .append(engine.moveTo(other, {1, 0, 0}, 0.5f))
                            .append(engine.moveTo(mover, {0, 1, 0}, 0.5f))
                            .insertCall(0.75f, [&] { ++callbacks; });
    run(0.25);
    mover.destroy();
    owner.destroy();
    scene.frame(0.25);  // they go at the end of this frame
    // Taken after the frame in which the objects go, since the tween may still write during that
    // frame.
    const int writtenBefore = written;
    run(2);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(written, writtenBefore);
    EXPECT_FALSE(move.alive() || number.alive() || sequence.alive());
    EXPECT_EQ(engine.tweenCount(), 0u);
}

TEST_F(TweenTiming, KeptTweensWaitPausedAndRestartFromTheirStart) {
    auto& button = scene.createObject("button");
    // Made paused and kept, restarted on demand: the tutorial's springy squash.
    Tween squash =
        engine.punchScale(button, {-0.1f, 0.2f, 1}, 1, 4, 1).ease(EaseKind::Linear).keepAfterEnd().pause();
    // Long enough for the whole punch, had it been running. A paused tween writes nothing and
    // doesn't count as tweening its object.
    run(1);
    EXPECT_EQ(button.localScale(), glm::vec3(1));
    EXPECT_FALSE(engine.isTweening(button));
    // The second round shows that a tween which has run to its end can be restarted just like one
    // that never ran.
    for (int round = 0; round < 2; ++round) {
        squash.restart();
        run(1.0 / 16, 1.0 / 64);  // the first swing's peak
        EXPECT_NE(button.localScale(), glm::vec3(1));
        EXPECT_TRUE(engine.isTweening(button));
        run(1);
        EXPECT_TRUE(near(button.localScale(), glm::vec3(1)));
        // Keeping it after the end leaves the handle alive but no longer playing, so the engine
        // holds it until the explicit kill below.
        EXPECT_TRUE(squash.alive());
        EXPECT_FALSE(squash.playing());
        EXPECT_FALSE(engine.isTweening(button));
    }
    squash.kill();
    EXPECT_EQ(engine.tweenCount(), 0u);
}

TEST_F(TweenTiming, CallbacksMayStartTweensOnTheSameObject) {
    // The coin icon's punch: grow, and when that completes, shrink back.
    auto& icon = scene.createObject("icon");
    engine.scaleTo(icon, 1.3f, 0.15f).ease(EaseKind::OutSine).onComplete([&] {
        engine.scaleTo(icon, 1, 0.1f).ease(EaseKind::OutSine);
    });
    run(0.15, 1.0 / 60);
    EXPECT_TRUE(near(icon.localScale(), glm::vec3(1.3f)));
    // The grow tween ended in this frame and its callback has already started the shrink, so the
    // icon counts as tweening without a gap.
    EXPECT_TRUE(engine.isTweening(icon));
    run(0.1, 1.0 / 60);
    EXPECT_TRUE(near(icon.localScale(), glm::vec3(1)));
    EXPECT_FALSE(engine.isTweening(icon));
}

TEST_F(TweenTiming, DelayedCallsRunOnceWhenDueInDueOrder) {
    struct Owner : Component {};
    auto& owner = scene.createObject("owner").add<Owner>();
    std::vector<std::string> log;
    // Builds a callback that logs its name and the number of the frame it runs in. The name is
    // captured by copy because the parameter is gone by the time the call comes due.
    auto note = [&](std::string what) {
        return [&log, what, this] { log.push_back(what + "@" + std::to_string(scene.clock().frameCount())); };
    };
    // Scheduled before "a" although due later, so the log can tell due order from the order of
    // scheduling.
    engine.callAfter(0.5, note("b"));
    engine.callAfter(0.25, note("a"));
    engine.callAfter(0, note("next frame"));
    engine.callAfter(0.5, note("owned"), Ref<Tracked>(owner));
    DelayedCall cancelled = engine.callAfter(0.5, note("cancelled"));
    engine.callAfter(0.5, note("unscaled"), {}, TimeBase::Unscaled);
    EXPECT_TRUE(cancelled.pending());
    cancelled.cancel();
    EXPECT_FALSE(cancelled.pending());
    // Destroyed before the call is due, so "owned" must be missing from the log.
    owner.destroy();
    scene.clock().setTimeScale(0.5f);
    // The 0.5 s are game time, which takes 8 frames at half speed. "a" is due after 0.25 / 0.0625
    // = 4 frames and "b" after 8, while the unscaled call needs 0.5 / 0.125 = 4.
    run(0.5, 0.125);
    // Game time runs at half the real pace: 0.0625 s a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"next frame@1", "a@4", "unscaled@4", "b@8"}));
    // The cancelled call and the one whose owner is gone must leave the queue too, not just stay
    // silent.
    EXPECT_EQ(engine.delayedCalls().pendingCount(), 0u);
}

}  // namespace
