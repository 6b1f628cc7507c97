// Animation controllers: parameters and transitions, cross-fades, clip events, binding, and posing
// only what can be seen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/AnimationController.h"
#include "platform/core/Scene.h"
#include "platform/render/BodyModel.h"
#include "platform/render/Camera.h"

using namespace sl;

namespace {

::testing::AssertionResult near(const glm::vec3& a, const glm::vec3& b) {
    if (glm::length(a - b) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// A character with body parts: Body/Arm and Leg; the leg rests at (0, -1, 0).
class Animation : public ::testing::Test {
  protected:
    Animation() {
        auto& body = hero.createChild("Body");
        arm = &body.createChild("Arm");
        leg = &hero.createChild("Leg");
        leg->setLocalPosition({0, -1, 0});

        idle = std::make_shared<AnimationClip>("idle", 1.0f);
        idle->addRotationTrack("Arm", {{0, {0, 0, 0}}});
        run = std::make_shared<AnimationClip>("run", 0.5f);
        run->addRotationTrack("Arm", {{0, {0, 0, 90}}}).addPositionTrack("Leg", {{0, {0, 0, 2}}});
        jump = std::make_shared<AnimationClip>("jump", 0.4f, false);
        jump->addScaleTrack("Leg", {{0, {1, 1, 1}}, {0.4f, {1, 2, 1}}});
        attack = std::make_shared<AnimationClip>("attack", 0.3f, false);

        graph->addBool("Run").addBool("Jump").addBool("Tired").addTrigger("Hit").addFloat("Speed", 1);
        graph->addState("Idle", idle).addState("Run", run).addState("Jump", jump).addState("Attack", attack);
        graph->addState("Bored", idle).addState("Dash", run, 2);
        graph->addTransition("Idle", "Run").when(TransitionCondition::isTrue("Run")).fadeFor(0);
        graph->addTransition("Run", "Idle").when(TransitionCondition::isFalse("Run")).fadeFor(0);
        graph->addTransition("Run", "Dash").when(TransitionCondition::greater("Speed", 2)).fadeFor(0);
        graph->addTransitionFromAny("Jump").when(TransitionCondition::isTrue("Jump")).fadeFor(0);
        graph->addTransition("Jump", "Idle").when(TransitionCondition::isFalse("Jump")).exitAt(1).fadeFor(0);
        graph->addTransitionFromAny("Attack").when(TransitionCondition::triggered("Hit")).fadeFor(0);
        graph->addTransition("Attack", "Idle").exitAt(1).fadeFor(0);
        graph->addTransition("Idle", "Bored")
            .when(TransitionCondition::isTrue("Tired"))
            .exitAt(0.5f)
            .fadeFor(0);
    }

    void frames(int n, double step = 0.1) {
        for (int i = 0; i < n; ++i) scene.frame(step);
    }
    AnimationController& make() { return hero.add<AnimationController>(graph); }

    Scene scene;
    SceneObject& hero = scene.createObject("hero");
    SceneObject* arm;
    SceneObject* leg;
    std::shared_ptr<AnimationClip> idle, run, jump, attack;
    std::shared_ptr<AnimationGraph> graph = std::make_shared<AnimationGraph>();
};

TEST_F(Animation, ParametersDriveTheStates) {
    auto& c = make();
    struct Step {
        std::string note;
        std::function<void()> act;
        int frames;  // of 0.1 s
        std::string state;
    };
    const std::vector<Step> steps = {
        {"entry state", [] {}, 1, "Idle"},
        {"bool on", [&] { c.setBool("Run", true); }, 1, "Run"},
        {"float above its threshold", [&] { c.setFloat("Speed", 3); }, 1, "Dash"},
        {"from any state",
         [&] {
             c.setBool("Run", false);
             c.setBool("Jump", true);
         },
         1, "Jump"},
        {"an any-state transition does not restart its own target", [] {}, 2, "Jump"},
        {"exit time holds a one-shot clip until its end", [&] { c.setBool("Jump", false); }, 1, "Jump"},
        {"and then it leaves", [] {}, 1, "Idle"},
        {"a trigger fires once", [&] { c.fireTrigger("Hit"); }, 1, "Attack"},
        {"and is used up", [] {}, 4, "Idle"},
        {"idle plays on", [] {}, 6, "Idle"},  // 0.7 into its first pass
        {"a looping source waits for its next exit point", [&] { c.setBool("Tired", true); }, 7, "Idle"},
        {"reached halfway through the second pass", [] {}, 1, "Bored"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.note);
        s.act();
        frames(s.frames);
        EXPECT_EQ(c.stateName(), s.state);
    }
    EXPECT_FALSE(c.triggerSet("Hit"));
    EXPECT_TRUE(c.boolValue("Tired"));
    EXPECT_FLOAT_EQ(c.floatValue("Speed"), 3);
}

// Without exit times nothing but the parameters and the playing state decides a transition, so a
// controller may stop trying while they stay as they are: every change must still get through.
TEST_F(Animation, AGraphWithoutExitTimesAnswersEveryChangeAfterQuietFrames) {
    auto g = std::make_shared<AnimationGraph>();
    g->addBool("Run").addBool("Tired").addTrigger("Hit");
    g->addState("Idle", idle).addState("Run", run).addState("Attack", attack);
    g->addTransitionFromAny("Attack").when(TransitionCondition::triggered("Hit")).fadeFor(0);
    g->addTransition("Attack", "Idle").when(TransitionCondition::isFalse("Run")).fadeFor(0);
    g->addTransitionFromAny("Run").when(TransitionCondition::isTrue("Run")).fadeFor(0.2f);
    g->addTransition("Run", "Idle").when(TransitionCondition::isTrue("Tired")).fadeFor(0);
    auto& c = hero.add<AnimationController>(g);
    const struct {
        std::function<void()> act;
        int frames;
        const char* state;
        const char* fadingInto;
    } steps[] = {
        {[] {}, 20, "Idle", ""},
        {[&] { c.setBool("Run", true); }, 1, "Idle", "Run"},  // 0.2 s of Idle's 1 s clip
        {[] {}, 2, "Run", ""},
        {[] {}, 20, "Run", ""},
        {[&] {
             c.setBool("Run", false);
             c.setBool("Tired", true);
         },
         1, "Idle", ""},
        {[] {}, 20, "Idle", ""},
        {[&] { c.fireTrigger("Hit"); }, 1, "Attack", ""},
        {[] {}, 1, "Idle", ""},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        s.act();
        frames(s.frames);
        EXPECT_EQ(c.stateName(), s.state);
        EXPECT_EQ(c.fadeTargetName(), s.fadingInto);
    }
}

TEST_F(Animation, AOneFramePulseSetInAFrameHookStillTransitions) {
    // The archer's attack flag is on for exactly one frame.
    struct Pulse : Component {
        AnimationController* c = nullptr;
        int frame = 0;
        void onFrame() override {
            ++frame;
            c->setBool("Jump", frame == 3);
        }
    };
    auto& c = make();
    hero.add<Pulse>().c = &c;
    frames(5);
    EXPECT_EQ(c.stateName(), "Jump");
}

TEST_F(Animation, CrossFadesBlendTheBodyPartsByWeight) {
    auto plain = std::make_shared<AnimationGraph>();
    plain->addState("Idle", idle).addState("Run", run);
    auto& c = hero.add<AnimationController>(plain);
    frames(1);
    // Half of Idle's 1 s clip: a fade of 0.5 s.
    c.crossFadeTo("Run", 0.5f);
    struct Sample {
        int frames;
        float weight;
        glm::vec3 leg;
        float armRoll;
    };
    const Sample samples[] = {
        {1, 0.2f, {0, -0.8f, 0.4f}, 18},
        {2, 0.6f, {0, -0.4f, 1.2f}, 54},
        {2, 0, {0, 0, 2}, 90},  // done: Run alone
    };
    for (const Sample& s : samples) {
        frames(s.frames);
        SCOPED_TRACE(s.weight);
        EXPECT_NEAR(c.fadeWeight(), s.weight, 1e-4f);
        EXPECT_TRUE(near(leg->localPosition(), s.leg));
        EXPECT_NEAR(arm->localEulerAngles().z, s.armRoll, 1e-3f);
    }
    EXPECT_FALSE(c.fading());
    EXPECT_EQ(c.stateName(), "Run");
    // A fade from a state fading in continues from that state.
    c.crossFadeTo("Idle", 1);
    frames(1);
    EXPECT_EQ(c.stateName(), "Run");
    EXPECT_EQ(c.fadeTargetName(), "Idle");
}

TEST_F(Animation, ClipEventsFireOncePerPassThroughTheirTime) {
    struct Case {
        float length;
        bool looping;
        double step;
        int frames;
        std::map<std::string, int> expected;
    };
    const Case cases[] = {
        // A 0.6 s loop for 1.6 s: passes start at 0, 0.6 and 1.2. Neither 0.3 nor 0.6 is exact in
        // floating point, so an event can land a hair after the frame that fires it.
        {0.6f, true, 0.1, 16, {{"start", 3}, {"middle", 3}, {"end", 2}}},
        // Frames longer than the clip pass several events, each once per pass; at 1 s the end of
        // the fourth pass and the start of the fifth meet.
        {0.25f, true, 1.0 / 3, 3, {{"start", 5}, {"middle", 4}, {"end", 4}}},
        // A clip that plays once: each event once.
        {0.6f, false, 0.1, 16, {{"start", 1}, {"middle", 1}, {"end", 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << k.length << (k.looping ? " looping" : " once") << " at " << k.step);
        Scene s;
        auto& o = s.createObject("o");
        auto clip = std::make_shared<AnimationClip>("clip", k.length, k.looping);
        clip->addEvent(0, "start");
        clip->addEvent(k.length / 2, "middle");
        clip->addEvent(k.length, "end");
        auto g = std::make_shared<AnimationGraph>();
        g->addState("Only", clip);
        auto& c = o.add<AnimationController>(g);
        std::map<std::string, int> fired;
        c.setAnyEventHandler([&](const ClipEvent& e) { ++fired[e.name]; });
        for (int i = 0; i < k.frames; ++i) s.frame(k.step);
        EXPECT_EQ(fired, k.expected);
    }
}

TEST_F(Animation, EventChangesTakeEffectWhenBoundAgain) {
    auto& c = make();
    int steps = 0;
    c.setEventHandler("Step", [&] { ++steps; });
    c.setBool("Run", true);
    frames(1);

    // The game adds an event to a clip it looks up by name, then binds again.
    AnimationClip* clip = c.findClip("run");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(c.findClip("swim"), nullptr);
    clip->addEvent(0.25f, "Step");
    frames(10);
    EXPECT_EQ(steps, 0) << "fired before binding";
    c.bind();
    EXPECT_EQ(c.stateName(), "Run") << "binding keeps the playing state";
    frames(10);  // 1 s: two passes of the 0.5 s clip
    EXPECT_EQ(steps, 2);
    clip->clearEvents();
    c.bind();
    frames(10);
    EXPECT_EQ(steps, 2);

    // Binding while the leg is animated keeps its first rest pose.
    c.setBool("Run", false);
    frames(1);
    EXPECT_EQ(c.stateName(), "Idle");
    EXPECT_TRUE(near(leg->localPosition(), {0, -1, 0}));
}

TEST_F(Animation, ClipsAreListedOnceEachInStateOrder) {
    auto& c = make();
    ASSERT_EQ(c.clips().size(), 4u);  // Bored and Dash reuse idle and run
    EXPECT_EQ(c.clips()[0]->name(), "idle");
    EXPECT_EQ(c.clips()[3]->name(), "attack");
    EXPECT_EQ(c.findClip("jump"), jump.get());
    EXPECT_FLOAT_EQ(c.findClip("jump")->length(), 0.4f);
}

TEST_F(Animation, ActivationStartsFromTheEntryState) {
    auto& c = make();
    c.setBool("Run", true);
    frames(2);
    EXPECT_EQ(c.stateName(), "Run");
    hero.setOwnActive(false);
    frames(1);
    hero.setOwnActive(true);
    EXPECT_EQ(c.stateName(), "Idle");
    EXPECT_FALSE(c.boolValue("Run"));
}

TEST_F(Animation, UnknownNamesAndWrongKindsAreErrors) {
    auto& c = make();
    EXPECT_THROW(c.setBool("run", true), std::out_of_range);
    EXPECT_THROW(c.setBool("Speed", true), std::invalid_argument);
    EXPECT_THROW(c.fireTrigger("Run"), std::invalid_argument);
    EXPECT_THROW(c.crossFadeTo("Swim", 0.1f), std::out_of_range);
    EXPECT_THROW(idle->addEvent(1.5f, "late"), std::invalid_argument);
    EXPECT_NO_THROW(idle->addEvent(1.0f, "at the end"));

    auto lost = std::make_shared<AnimationClip>("lost", 1.0f);
    lost->addPositionTrack("Tail", {{0, {0, 0, 0}}});
    auto g = std::make_shared<AnimationGraph>();
    g->addState("Only", lost);
    try {
        scene.createObject("dog").add<AnimationController>(g);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Tail"), std::string::npos);
    }
}

}  // namespace

// Posing only what the main camera shows: a character with a body model (whose level-of-detail
// group merges it into one figure when small) is posed in full near the camera, only on the
// group's own object while far, not at all out of view; brought into view, it shows the pose a
// character posed every frame has.
TEST(AnimationPosing, WritesOnlyWhatCanBeSeenAndCatchesUpWhenSeen) {
    auto clip = std::make_shared<AnimationClip>("wave", 1.0f);
    clip->addPositionTrack(kBodyModelName, {{0, {0, 0, 0}}, {1.0f, {0, 0.5f, 0}}});
    clip->addRotationTrack(kBodyArmLeftName, {{0, {0, 0, 0}}, {1.0f, {0, 0, 90}}});
    auto graph = std::make_shared<AnimationGraph>();
    graph->addState("Wave", clip);

    struct Case {
        const char* note;
        glm::vec3 at;
        AnimationController::PoseDetail detail;
    };
    const Case cases[] = {
        {"near the camera", {0, 0, 5}, AnimationController::PoseDetail::Full},
        {"far down the view", {0, 0, 150}, AnimationController::PoseDetail::GroupOnly},
        {"beside the view", {400, 0, 5}, AnimationController::PoseDetail::None},
        {"behind the camera", {0, 0, -20}, AnimationController::PoseDetail::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // The same character in a scene without a camera is posed every frame.
        Scene seen, unseen;
        seen.createObject("Main Camera").add<Camera>();  // at the origin, looking along +z
        auto makeCharacter = [&](Scene& scene) -> std::pair<AnimationController*, BodyParts> {
            SceneObject& o = scene.createObject("hero");
            o.setLocalPosition(c.at);
            BodyParts parts = buildBodyModel(o, glm::vec4(1));
            return {&o.add<AnimationController>(graph), parts};
        };
        auto [anim, parts] = makeCharacter(seen);
        auto [twinAnim, twin] = makeCharacter(unseen);
        const glm::vec3 restModel = parts.model->localPosition();
        const glm::quat restArm = parts.armLeft->localRotation();
        for (int i = 0; i < 30; ++i) {
            seen.frame(1.0 / 60);
            unseen.frame(1.0 / 60);
        }
        EXPECT_EQ(anim->lastPoseDetail(), c.detail);
        EXPECT_EQ(twinAnim->lastPoseDetail(), AnimationController::PoseDetail::Full);
        const bool modelPosed = c.detail != AnimationController::PoseDetail::None;
        const bool armPosed = c.detail == AnimationController::PoseDetail::Full;
        EXPECT_TRUE(near(parts.model->localPosition(), modelPosed ? twin.model->localPosition() : restModel));
        EXPECT_EQ(parts.armLeft->localRotation() == twin.armLeft->localRotation(), armPosed);
        if (!armPosed) {
            EXPECT_EQ(parts.armLeft->localRotation(), restArm);
        }

        // Walked up to the camera, it shows at once what the twin shows.
        parts.model->parent()->setLocalPosition({0, 0, 5});
        twin.model->parent()->setLocalPosition({0, 0, 5});
        seen.frame(1.0 / 60);
        unseen.frame(1.0 / 60);
        EXPECT_EQ(anim->lastPoseDetail(), AnimationController::PoseDetail::Full);
        EXPECT_EQ(parts.model->localPosition(), twin.model->localPosition());
        EXPECT_EQ(parts.armLeft->localRotation(), twin.armLeft->localRotation());
    }
}

// The camera that decides is the main one of the moment: when it goes, the next live one takes over.
TEST(AnimationPosing, FollowsTheMainCameraWhenAnotherTakesOver) {
    auto clip = std::make_shared<AnimationClip>("wave", 1.0f);
    clip->addRotationTrack(kBodyArmLeftName, {{0, {0, 0, 0}}, {1.0f, {0, 0, 90}}});
    auto graph = std::make_shared<AnimationGraph>();
    graph->addState("Wave", clip);
    Scene scene;
    SceneObject& away = scene.createObject("Camera looking away");
    away.add<Camera>();
    away.setLocalRotation(quatFromEuler({0, 180, 0}));
    SceneObject& facing = scene.createObject("Camera facing the hero");
    facing.add<Camera>();
    SceneObject& hero = scene.createObject("hero");
    hero.setLocalPosition({0, 0, 5});
    buildBodyModel(hero, glm::vec4(1));
    auto& anim = hero.add<AnimationController>(graph);
    scene.frame(1.0 / 60);
    EXPECT_EQ(anim.lastPoseDetail(), AnimationController::PoseDetail::None);
    away.setOwnActive(false);
    scene.frame(1.0 / 60);
    EXPECT_EQ(anim.lastPoseDetail(), AnimationController::PoseDetail::Full);
}
