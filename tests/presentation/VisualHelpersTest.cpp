// The small visual helpers: trail colours, the screen-edge arrow, the pointer-following cursor,
// spinning, bobbing and wandering objects, and the hand pins.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "PresentationFixture.h"
#include "framework/EventCode.h"
#include "platform/anim/AnimationController.h"
#include "platform/render/BodyModel.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "presentation/BaseRotation.h"
#include "presentation/HandReach.h"
#include "presentation/RandomMove.h"
#include "presentation/TrailColors.h"
#include "presentation/UIArrow.h"
#include "presentation/UIFollowMouse.h"

using namespace sl;

namespace {

// Degrees between two rotations.
float angleBetween(const glm::quat& a, const glm::quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, hence
    // the factor of two. The absolute value is needed because q and -q are the same rotation, and
    // the cap at 1 keeps rounding from pushing acos out of its domain, which would give NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(TrailRenderTest, GradientRunsStartToEndAndFadesOutWhateverTheAlpha) {
    Stage stage;
    auto& comet = stage.scene.createObject("Comet");
    auto& trail = comet.add<sl::TrailRenderer>();
    auto& colours = comet.add<TrailColors>();
    // The reference to the trail is already filled when add returns, with no frame run; the trail
    // renderer was put on the same object first.
    EXPECT_EQ(colours.tr.get(), &trail);
    colours.setStartColor({1, 0, 0, 0.5f});
    colours.setEndColor({0, 0, 1, 1});
    // The alphas passed in were 0.5 and 1, yet the ends read 1 and 0, so just the RGB part of each
    // colour is used. Halfway, every channel is the mean of the two ends: red (1 + 0) / 2 = 0.5,
    // and alpha likewise.
    EXPECT_EQ(trail.colorGradient.evaluate(0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(trail.colorGradient.evaluate(0.5f), glm::vec4(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(trail.colorGradient.evaluate(1), glm::vec4(0, 0, 1, 0));
}

// The screen-edge arrow ----------------------------------------------------------------------

TEST(UIArrowMathTest, SegmentCrossings) {
    // Segment a-b is tried against segment c-d. The expected point is compared just for the rows
    // that cross, so the other rows leave it empty.
    struct Case {
        glm::vec3 a, b, c, d;
        bool crosses;
        glm::vec3 at;
    };
    // In the second row the line from (0, 0) to (4, 2) climbs half a unit per unit of x, so it
    // meets the vertical at x = 2 at height 1.
    const Case cases[] = {
        {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, true, {0, 0, 0}},
        {{0, 0, 0}, {4, 2, 0}, {2, -5, 0}, {2, 5, 0}, true, {2, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, false, {}},         // would meet past the end
        {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}, false, {}},          // touches
        {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false, {}},          // collinear
        {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, false, {}},          // parallel
        {{0, 0, 5}, {2, 0, -5}, {1, -1, 9}, {1, 1, 9}, true, {1, 0, 0}},  // z is ignored
    };
    for (const Case& c : cases) {
        // Starts far from every expected point, so a crossing that is reported without writing its
        // position fails the comparison below.
        glm::vec3 at(-99);
        EXPECT_EQ(UIArrow::segmentsIntersection(c.a, c.b, c.c, c.d, at), c.crosses);
        if (c.crosses) expectNear(at, c.at);
    }
    // Works out at 4 - 6 = -2. The z values 7 and 9 differ on purpose, to show that they do not
    // enter the result.
    EXPECT_EQ(UIArrow::cross({1, 2, 7}, {3, 4, 9}), 1 * 4 - 2 * 3);
}

class UIArrowTest : public ::testing::Test {
  protected:
    // Builds the canvas, the UI camera, the arrow and its player, runs one frame and then hands
    // the arrow its target. Each test therefore starts with an initialised arrow and just has to
    // move the target and run another frame.
    UIArrowTest() {
        auto& root = stage.scene.createObject("UIRoot");
        root.add<sl::Canvas>();
        stage.scene.createObject("UICamera").add<sl::Camera>().role = sl::CameraRole::UI;
        arrowObject = &root.createChild("Arrow");
        arrowObject->add<sl::UIRect>();
        arrowObject->add<sl::Image>();
        arrow = &arrowObject->add<UIArrow>();
        arrow->player = &stage.scene.createObject("Player");
        target = &stage.scene.createObject("Target");
        stage.frames(1);
        arrow->init(*target);
    }
    glm::vec2 anchored() const { return arrowObject->find<sl::UIRect>()->anchoredPosition(); }
    // Where the arrow's tip (its local down axis) points, on the screen plane.
    glm::vec2 pointing() const { return glm::vec2(arrowObject->rotation() * glm::vec3(0, -1, 0)); }
    // A screen pixel in canvas units: the canvas stands at the screen centre at half scale.
    static glm::vec2 canvasPoint(glm::vec3 screen) {
        // Pixel (270, 480) becomes (0, 0), and pixel (540, 960), the far corner of the screen,
        // becomes (270, 480) / 0.5 = (540, 960). The same pair of numbers is thus the full screen
        // in pixels but half the canvas in canvas units.
        return (glm::vec2(screen) - glm::vec2(270, 480)) / 0.5f;
    }

    Stage stage;
    sl::SceneObject* arrowObject = nullptr;
    sl::SceneObject* target = nullptr;
    UIArrow* arrow = nullptr;
};

TEST_F(UIArrowTest, InitTakesTheCanvasCornersInOrder) {
    EXPECT_TRUE(arrow->isInit);
    // Anticlockwise from the lower left, so neighbouring entries share a canvas edge, and the last
    // joins up with the first. The comparison is exact, so a different starting corner or
    // direction fails.
    const std::vector<glm::vec3> corners{{-540, -960, 0}, {540, -960, 0}, {540, 960, 0}, {-540, 960, 0}};
    EXPECT_EQ(arrow->points, corners);
}

TEST_F(UIArrowTest, OnScreenTargetGetsTheArrowOnItPointingAwayFromThePlayer) {
    target->setPosition({2, 0, 3});
    stage.frames(1);
    const glm::vec2 t = canvasPoint(stage.mainCamera->worldToScreenPoint(target->position()));
    // The player object was never moved, so the world origin stands in for its position. The
    // expected direction is taken between the two projected points on the canvas, not between the
    // positions in the world.
    const glm::vec2 p = canvasPoint(stage.mainCamera->worldToScreenPoint({0, 0, 0}));
    EXPECT_NEAR(glm::distance(anchored(), t), 0, 0.05f);
    EXPECT_NEAR(glm::distance(pointing(), glm::normalize(t - p)), 0, 1e-4f);
}

TEST_F(UIArrowTest, TargetBehindTheCameraPutsTheArrowOnTheBorderOnItsOwnSide) {
    // Behind the camera, to its right and below its view line.
    target->setPosition({1, 12, -14});
    const glm::vec2 plain(stage.mainCamera->worldToScreenPoint(target->position()));
    const glm::vec2 projected = UIArrow::worldToScreenPointProjected(*stage.mainCamera, target->position());
    EXPECT_LT(plain.x, 270);  // the plain projection mirrors it to the left
    // These limits are in screen pixels: beyond 540 is past the right edge and below 0 is under
    // the bottom one. The corrected point is off the screen on the side where the target really
    // lies, so the arrow has to stop at the border.
    EXPECT_GT(projected.x, 540);
    EXPECT_LT(projected.y, 0);
    stage.frames(1);
    const glm::vec2 at = anchored();
    // From here the numbers are canvas units measured from the centre, so 540 is half the width.
    // It is enough for one coordinate to sit on its limit; the two bounds at the end keep the
    // other from running past its own, as (540, 2000) would.
    const bool onBorder = std::abs(std::abs(at.x) - 540) < 0.05f || std::abs(std::abs(at.y) - 960) < 0.05f;
    EXPECT_TRUE(onBorder) << at.x << ", " << at.y;
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.y, 0);
    EXPECT_LE(std::abs(at.x), 540.05f);
    EXPECT_LE(std::abs(at.y), 960.05f);
}

// The pointer-following cursor -------------------------------------------------------------------

class UIFollowMouseTest : public ::testing::Test {
  protected:
    UIFollowMouseTest() {
        auto& root = stage.scene.createObject("ScreenUIManager");
        root.add<sl::Canvas>();
        cursor = &root.createChild("Cursor");
        // The cursor stays off while its components are added, so a test can set the follower's
        // fields before the object is first switched on.
        cursor->setOwnActive(false);
        cursor->add<sl::UIRect>();
        follow = &cursor->add<UIFollowMouse>();
    }
    void click() { ManagerRegistry::getManager<EventCenter>().eventTrigger(EventCode::OnClickScreen); }

    Stage stage;
    sl::SceneObject* cursor = nullptr;
    UIFollowMouse* follow = nullptr;
};

TEST_F(UIFollowMouseTest, SwitchedOffItTurnsItsObjectOffAndIgnoresClicks) {
    cursor->setOwnActive(true);
    // isEnable was left at its default. The object is off again straight after being switched on,
    // before a frame has run.
    EXPECT_FALSE(cursor->ownActive());
    click();
    stage.frames(3);
    EXPECT_EQ(cursor->localScale(), glm::vec3(1));
}

TEST_F(UIFollowMouseTest, FollowsThePointerAndPunchesOnClick) {
    follow->isEnable = true;
    // This is the size of the punch: the scale goes from 1 to 1 + 0.5 = 1.5 in 0.05 s and is back
    // at 1 after another 0.05 s.
    follow->offest = glm::vec3(0.5f);
    cursor->setOwnActive(true);
    stage.input->inject(sl::InputEvent::pointerMove({400, 300}));
    stage.frames(1);
    // Measured from the screen centre and divided by the canvas scale: (400 - 270) / 0.5 = 260 and
    // (300 - 480) / 0.5 = -360.
    EXPECT_EQ(follow->pos, glm::vec2(260, -360));
    EXPECT_EQ(cursor->find<sl::UIRect>()->anchoredPosition(), glm::vec2(260, -360));

    click();
    stage.run(0.05);
    EXPECT_NEAR(cursor->localScale().x, 1.5f, 1e-3f);
    stage.run(0.05);
    EXPECT_NEAR(cursor->localScale().x, 1.0f, 1e-3f);

    // A click during a punch starts it again from the resting scale.
    click();
    stage.run(0.03);
    click();
    // No frame has run since the second click, so the click itself puts the scale back. Without
    // that the new punch would add its 0.5 to a half-grown cursor and peak above 1.5.
    EXPECT_EQ(cursor->localScale(), glm::vec3(1));
    stage.run(0.05);
    EXPECT_NEAR(cursor->localScale().x, 1.5f, 1e-3f);

    // Switched off, it stops listening.
    cursor->setOwnActive(false);
    stage.run(0.1);
    cursor->setOwnActive(true);
    // Set by hand so that the final check measures just the click below, and not what the
    // interrupted punch may have left behind.
    cursor->setLocalScale(glm::vec3(1));
    follow->isEnable = false;
    cursor->setOwnActive(false);
    click();
    stage.frames(2);
    EXPECT_EQ(cursor->localScale(), glm::vec3(1));
}

// Spinning, bobbing and wandering ----------------------------------------------------------------

TEST(BaseRotationTest, SpinsAboutItsAxisAtTheSameRateAtAnyFrameRate) {
    struct Case {
        DirectionEnum direction;
        glm::vec3 axis;
    };
    // X turns about the negative axis while Y and Z use the positive ones, so the expected axis is
    // spelled out for each direction.
    for (const Case& c : {Case{DirectionEnum::X, {-1, 0, 0}}, Case{DirectionEnum::Y, {0, 1, 0}},
                          Case{DirectionEnum::Z, {0, 0, 1}}}) {
        for (double frame : {1.0 / 60, 1.0 / 30}) {
            Stage stage;
            auto& coin = stage.scene.createObject("Coin");
            auto& spin = coin.add<BaseRotation>();
            spin.direction = c.direction;
            auto& still = stage.scene.createObject("Still").add<BaseRotation>();
            // The stopped object runs through the same frames as a control; its rotation must
            // still be exactly the identity at the end.
            still.stop = true;
            // Gives 30 frames at 60 per second and 15 at 30, half a second either way. Rounding
            // matters: the division can land just under a whole number, and a plain cast would
            // then lose a frame.
            for (int i = 0; i < static_cast<int>(std::lround(0.5 / frame)); ++i) stage.scene.frame(frame);
            EXPECT_EQ(spin.vDir, c.axis);
            // Half a second of game time is 25 physics steps of 2 degrees.
            const glm::quat expected = glm::angleAxis(glm::radians(50.0f), c.axis);
            // The margin is one physics step of 2 degrees plus a little rounding, since the last
            // step may fall on either side of the final frame.
            EXPECT_LT(angleBetween(coin.localRotation(), expected), 2.01f) << frame;
            EXPECT_EQ(still.owner().localRotation(), glm::quat(1, 0, 0, 0));
        }
    }
}

TEST(BaseRotationTest, MoneyMoveBobsBetweenItsHeightAndTheOffset) {
    Stage stage;
    auto& coin = stage.scene.createObject("Coin");
    coin.setPosition({0, 2, 0});
    auto& bob = coin.add<BaseRotation>();
    // Stopping the spin does not stop the bob, which is a separate routine started by hand below.
    bob.stop = true;
    bob.offest = 0.5f;
    stage.frames(1);
    // The resting height is read from the object during the first frame. The routine is started
    // after that, because its legs run between posY and posY + offest, here 2 and 2.5.
    EXPECT_FLOAT_EQ(bob.posY, 2);
    bob.startRoutine(bob.moneyMove());
    // A leg lasts 0.9 s and is sampled at its middle and its end. Odd legs finish at the top, even
    // ones back at the resting height.
    for (int leg = 1; leg <= 4; ++leg) {
        stage.run(0.45);
        const float mid = coin.position().y;
        stage.run(0.45);
        EXPECT_NEAR(coin.position().y, leg % 2 ? 2.5f : 2.0f, 1e-4f) << "leg " << leg;
        // Half time is 7/8 of the way up (out-cubic) but only 1/8 of the way down (in-cubic).
        EXPECT_NEAR(mid, 2.4375f, 0.02f) << "leg " << leg;
    }
}

TEST(RandomMoveTest, WalksToTheOriginFacingAwayAndThenStays) {
    Stage stage;
    auto& nest = stage.scene.createObject("Nest");
    // The parent is moved and turned so that local and world space differ; a walk to the world
    // origin, or a facing worked out in world space, would miss the values below.
    nest.setPosition({5, 0, 5});
    nest.setEulerAngles({0, 90, 0});
    auto& walker = nest.createChild("Walker");
    walker.setLocalPosition({3, 0, 4});
    walker.add<RandomMove>();
    stage.frames(1);
    // The start (3, 0, 4) is 5 units from the parent, so the outward direction is (3/5, 0, 4/5).
    // The walker goes the other way, towards its parent, and so moves backwards.
    expectNear(walker.localRotation() * glm::vec3(0, 0, 1), {0.6f, 0, 0.8f});
    stage.run(5.0);
    // Half the distance is covered in 5 s and all of it in 10 s. The looser tolerance allows for
    // the frame that ran before the timing began.
    expectNear(walker.localPosition(), {1.5f, 0, 2}, 2e-2f);
    stage.run(5.0);
    expectNear(walker.localPosition(), {0, 0, 0});
    // At the origin the outward direction has no length and could not give a facing, so the
    // rotation held on arrival has to be kept. The tween count of zero shows that no further walk
    // has begun.
    const glm::quat facing = walker.localRotation();
    stage.frames(3);
    EXPECT_EQ(stage.tweens->tweenCount(), 0u);
    EXPECT_EQ(walker.localRotation(), facing);
}

// Hand pins ---------------------------------------------------------------------------------------

class IKTest : public ::testing::Test {
  protected:
    // A character with arms posed by its animation, and the hand pins after the controller.
    sl::SceneObject& character(bool withAnimator = true, bool pinsFirst = false) {
        auto clip = std::make_shared<sl::AnimationClip>("idle", 1.0f);
        // Both keys of each track hold the same angle, so the animated pose is the same at any
        // clip time: -6 degrees on the left arm and 6 on the right.
        clip->addRotationTrack(sl::kBodyArmLeftName, {{0, {0, 0, -6}}, {1, {0, 0, -6}}});
        clip->addRotationTrack(sl::kBodyArmRightName, {{0, {0, 0, 6}}, {1, {0, 0, 6}}});
        auto graph = std::make_shared<sl::AnimationGraph>();
        graph->addState("idle", clip);
        return stage.scene.instantiate(sl::Template{"Hero", [=](sl::SceneObject& root) {
                                                        sl::buildBodyModel(root, glm::vec4(1));
                                                        if (pinsFirst) root.add<HandReach>();
                                                        if (withAnimator)
                                                            root.add<sl::AnimationController>(graph);
                                                        if (!pinsFirst) root.add<HandReach>();
                                                    }});
    }
    static glm::vec3 hanging(const sl::SceneObject& arm) { return arm.rotation() * glm::vec3(0, -1, 0); }
    Stage stage;
};

TEST_F(IKTest, OnlyTheLeftGoalPinsOnlyTheLeftHand) {
    auto& hero = character();
    auto& ik = *hero.find<HandReach>();
    const sl::BodyParts parts = sl::findBodyParts(*hero.findChild(sl::kBodyModelName));
    auto& goal = stage.scene.createObject("Rope");
    // The goal lies slightly above and in front of the shoulder, well away from the hanging pose,
    // so an arm that was not pinned cannot pass by chance.
    goal.setPosition(parts.armLeft->position() + glm::vec3(0, 0.1f, 0.5f));
    ik.leftHandFollowObj = &goal;
    stage.frames(2);
    EXPECT_EQ(ik.leftHandPositionWeight, 1);
    // The right weight rises too although that hand has no goal. The weight alone moves nothing:
    // the right arm keeps its animated 6 degrees.
    EXPECT_EQ(ik.rightHandPositionWeight, 1);
    expectNear(hanging(*parts.armLeft), glm::normalize(goal.position() - parts.armLeft->position()));
    expectNear(parts.armRight->localEulerAngles(), {0, 0, 6}, 1e-3f);

    // Off, the weights drop and the animation has the arm again.
    ik.isIK = false;
    stage.frames(1);
    EXPECT_EQ(ik.leftHandPositionWeight, 0);
    EXPECT_EQ(ik.rightHandPositionWeight, 0);
    expectNear(parts.armLeft->localEulerAngles(), {0, 0, -6}, 1e-3f);
}

TEST_F(IKTest, WithoutAnAnimatorNothingIsPinned) {
    auto& hero = character(false);
    auto& ik = *hero.find<HandReach>();
    auto& goal = stage.scene.createObject("Rope");
    goal.setPosition({0, 3, 3});
    ik.leftHandFollowObj = &goal;
    ik.rightHandFollowObj = &goal;
    const sl::BodyParts parts = sl::findBodyParts(*hero.findChild(sl::kBodyModelName));
    // Taken before any frame runs and compared exactly afterwards. Both hands have a goal here, so
    // the missing controller is what keeps the arm still.
    const glm::quat rest = parts.armLeft->localRotation();
    stage.frames(2);
    EXPECT_EQ(ik.leftHandPositionWeight, 0);
    EXPECT_EQ(parts.armLeft->localRotation(), rest);
}

TEST_F(IKTest, PinsAheadOfTheControllerAreReported) {
    // No frame is needed: the message is in the log by the time the character has been
    // instantiated.
    character(true, true);
    EXPECT_TRUE(stage.logged("must come after the animation controller"));
}

}  // namespace
