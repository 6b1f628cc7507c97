/*
 * Builds six short keyframe clips in code and joins them into one animation graph. Each clip moves
 * body parts by the names BodyModel.h gives them, so it fits any figure built with those names.
 * The graph picks its state purely from five booleans, whose conditions are written so that
 * exactly one transition holds for any combination. It is built on the first call and shared
 * read-only from then on.
 */
#include "content/CharacterAnimation.h"

#include "platform/render/BodyModel.h"
#include "presentation/JumpTrail.h"

namespace sl {

namespace {

// A slow breath: the body rises 0.02 while the arms open from 6 to 10 degrees. The leg tracks hold
// zero, so the clip sets a straight leg pose of its own.
std::shared_ptr<AnimationClip> idle() {
    auto clip = std::make_shared<AnimationClip>("idle", 1.2f);
    clip->addPositionTrack(kBodyModelName, {{0, {0, 0, 0}}, {0.6f, {0, 0.02f, 0}}, {1.2f, {0, 0, 0}}});
    clip->addRotationTrack(kBodyArmLeftName, {{0, {0, 0, -6}}, {0.6f, {0, 0, -10}}, {1.2f, {0, 0, -6}}});
    clip->addRotationTrack(kBodyArmRightName, {{0, {0, 0, 6}}, {0.6f, {0, 0, 10}}, {1.2f, {0, 0, 6}}});
    clip->addRotationTrack(kBodyLegLeftName, {{0, {0, 0, 0}}, {1.2f, {0, 0, 0}}});
    clip->addRotationTrack(kBodyLegRightName, {{0, {0, 0, 0}}, {1.2f, {0, 0, 0}}});
    return clip;
}

// One full stride in half a second. The legs swing in opposite phase and each arm swings against
// the leg on its side. The body has two rises, at 0.125 and 0.375, halfway between the legs'
// extremes, when they pass each other. First and last keys match, so a repeat joins without a
// jerk.
std::shared_ptr<AnimationClip> run() {
    auto clip = std::make_shared<AnimationClip>("run", 0.5f);
    clip->addPositionTrack(kBodyModelName, {{0, {0, 0, 0}},
                                            {0.125f, {0, 0.06f, 0}},
                                            {0.25f, {0, 0, 0}},
                                            {0.375f, {0, 0.06f, 0}},
                                            {0.5f, {0, 0, 0}}});
    clip->addRotationTrack(kBodyLegLeftName, {{0, {35, 0, 0}}, {0.25f, {-35, 0, 0}}, {0.5f, {35, 0, 0}}});
    clip->addRotationTrack(kBodyLegRightName, {{0, {-35, 0, 0}}, {0.25f, {35, 0, 0}}, {0.5f, {-35, 0, 0}}});
    clip->addRotationTrack(kBodyArmLeftName, {{0, {-30, 0, -6}}, {0.25f, {30, 0, -6}}, {0.5f, {-30, 0, -6}}});
    clip->addRotationTrack(kBodyArmRightName, {{0, {30, 0, 6}}, {0.25f, {-30, 0, 6}}, {0.5f, {30, 0, 6}}});
    return clip;
}

// The limbs reach the airborne pose at 0.15; the remaining 0.25 of the clip has no further keys.
std::shared_ptr<AnimationClip> jump() {
    auto clip = std::make_shared<AnimationClip>("jump", 0.4f, false);
    clip->addRotationTrack(kBodyLegLeftName, {{0, {0, 0, 0}}, {0.15f, {-50, 0, 0}}});
    clip->addRotationTrack(kBodyLegRightName, {{0, {0, 0, 0}}, {0.15f, {-30, 0, 0}}});
    clip->addRotationTrack(kBodyArmLeftName, {{0, {0, 0, -6}}, {0.15f, {0, 0, -150}}});
    clip->addRotationTrack(kBodyArmRightName, {{0, {0, 0, 6}}, {0.15f, {0, 0, 150}}});
    // Wakes a crowd member's streak, which sleeps between jumps.
    clip->addEvent(0, JumpTrail::kTakeOffEvent);
    return clip;
}

// The body hops 0.25 at mid-clip with both legs swung the same way. The arms' angles are offset,
// 140 against 170 and then the reverse, so the raised arms sway to one side together instead of
// opening and closing.
std::shared_ptr<AnimationClip> dance() {
    auto clip = std::make_shared<AnimationClip>("win", 0.6f);
    clip->addPositionTrack(kBodyModelName, {{0, {0, 0, 0}}, {0.3f, {0, 0.25f, 0}}, {0.6f, {0, 0, 0}}});
    clip->addRotationTrack(kBodyArmLeftName, {{0, {0, 0, -140}}, {0.3f, {0, 0, -170}}, {0.6f, {0, 0, -140}}});
    clip->addRotationTrack(kBodyArmRightName, {{0, {0, 0, 170}}, {0.3f, {0, 0, 140}}, {0.6f, {0, 0, 170}}});
    clip->addRotationTrack(kBodyLegLeftName, {{0, {0, 0, 0}}, {0.3f, {-20, 0, 0}}, {0.6f, {0, 0, 0}}});
    clip->addRotationTrack(kBodyLegRightName, {{0, {0, 0, 0}}, {0.3f, {-20, 0, 0}}, {0.6f, {0, 0, 0}}});
    return clip;
}

// Only the right arm moves, sweeping 170 degrees from -130 to 40 and back. The other limbs have
// equal first and last keys, which hold a braced stance.
std::shared_ptr<AnimationClip> attack() {
    auto clip = std::make_shared<AnimationClip>("attack", 0.4f);
    clip->addRotationTrack(kBodyArmRightName, {{0, {-130, 0, 6}}, {0.2f, {40, 0, 6}}, {0.4f, {-130, 0, 6}}});
    clip->addRotationTrack(kBodyArmLeftName, {{0, {-40, 0, -6}}, {0.4f, {-40, 0, -6}}});
    clip->addRotationTrack(kBodyLegLeftName, {{0, {20, 0, 0}}, {0.4f, {20, 0, 0}}});
    clip->addRotationTrack(kBodyLegRightName, {{0, {-20, 0, 0}}, {0.4f, {-20, 0, 0}}});
    return clip;
}

// Tips the whole model by 90 degrees and lifts it 0.15 in the same 0.4; the limbs have no tracks
// here.
std::shared_ptr<AnimationClip> die() {
    auto clip = std::make_shared<AnimationClip>("die", 0.6f, false);
    clip->addRotationTrack(kBodyModelName, {{0, {0, 0, 0}}, {0.4f, {-90, 0, 0}}});
    clip->addPositionTrack(kBodyModelName, {{0, {0, 0, 0}}, {0.4f, {0, 0.15f, 0}}});
    return clip;
}

}  // namespace

// The static local runs the builder once; later calls return the same graph, so a change to it
// reaches everyone who uses it.
std::shared_ptr<const AnimationGraph> personAnimation() {
    static const std::shared_ptr<const AnimationGraph> graph = [] {
        auto g = std::make_shared<AnimationGraph>();
        // Conditions refer to these names as plain strings, so spelling and case must match
        // exactly.
        for (const char* name : {"Run", "Jump", "win", "OnAttack", "die"}) g->addBool(name);
        g->addState("Idle", idle());
        g->addState("Run", run());
        g->addState("Jump", jump());
        g->addState("Win", dance());
        g->addState("Attack", attack());
        g->addState("Die", die());
        using C = TransitionCondition;
        // One state for each combination, by priority: die, win, jump, attack, run, idle.
        g->addTransitionFromAny("Die").when(C::isTrue("die")).fadeFor(0.1f);
        // Each transition also requires every boolean of higher priority to be false. With "Run"
        // and "Jump" both true, Jump holds and Run is ruled out. A new state therefore needs its
        // boolean excluded in all the transitions below it.
        g->addTransitionFromAny("Win").when(C::isTrue("win")).when(C::isFalse("die")).fadeFor(0.2f);
        g->addTransitionFromAny("Jump")
            .when(C::isTrue("Jump"))
            .when(C::isFalse("die"))
            .when(C::isFalse("win"))
            .fadeFor(0.1f);
        g->addTransitionFromAny("Attack")
            .when(C::isTrue("OnAttack"))
            .when(C::isFalse("Jump"))
            .when(C::isFalse("die"))
            .when(C::isFalse("win"))
            .fadeFor(0.2f);
        g->addTransitionFromAny("Run")
            .when(C::isTrue("Run"))
            .when(C::isFalse("OnAttack"))
            .when(C::isFalse("Jump"))
            .when(C::isFalse("die"))
            .when(C::isFalse("win"))
            .fadeFor(0.2f);
        // Has no boolean of its own: it holds when all five are false.
        g->addTransitionFromAny("Idle")
            .when(C::isFalse("Run"))
            .when(C::isFalse("OnAttack"))
            .when(C::isFalse("Jump"))
            .when(C::isFalse("die"))
            .when(C::isFalse("win"))
            .fadeFor(0.2f);
        return std::shared_ptr<const AnimationGraph>(std::move(g));
    }();
    return graph;
}

}  // namespace sl
