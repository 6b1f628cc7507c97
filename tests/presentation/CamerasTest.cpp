// The camera components: the main camera's pan and its hand-back to the rig, the UI camera's
// conversions and drop, the stand-alone follow camera and the camera-facing helper.
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "framework/BaseProcess.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/CameraFollow.h"
#include "presentation/LookAtCamera.h"
#include "presentation/MainCameraController.h"
#include "presentation/UICameraController.h"

using namespace sl;

namespace {

// Puts the controller on the main camera's object, with a rig that follows a player at (1, 0, 2).
// A pan shifts the camera from `home` by the point minus the player's position, holds, and
// returns. The expected times below follow from 1.3 units per second out and back, with a hold of
// 0.5 s between.
class PanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        player = &stage.scene.createObject("Player");
        player->setPosition({1, 0, 2});
        auto& rigObject = stage.scene.createObject("Rig");
        rig = &rigObject.add<sl::VirtualCamera>();
        rig->follow = player;
        // Differs from the 5 expected after a pan, so the test can tell that the controller set
        // it.
        rig->orthographicSize = 9;
        controller = &stage.mainObject->add<MainCameraController>();
        controller->cameraRig = rig;
        controller->player = player;
        stage.frames(1);
        // Read after one frame, so that the components have started and the camera stands where a
        // pan will begin.
        home = stage.mainObject->position();
    }
    Stage stage;
    sl::SceneObject* player = nullptr;
    sl::VirtualCamera* rig = nullptr;
    MainCameraController* controller = nullptr;
    glm::vec3 home{0.0f};
};

TEST_F(PanTest, PansOutHoldsAndComesBackToTheRig) {
    EXPECT_FLOAT_EQ(rig->nearClip, -3.0f);
    const glm::vec3 point = player->position() + glm::vec3(2.4f, 0, 1.0f);  // 2.6 units away
    const double start = stage.now();
    controller->follow(point);
    // The length of the offset is sqrt(2.4² + 1.0²) = 2.6, and 2.6 / 1.3 gives 2 s for one way.
    EXPECT_FLOAT_EQ(controller->costTime, 2.0f);
    // The rig is off for the whole pan, so that it does not place the camera at the same time.
    EXPECT_FALSE(rig->enabled());

    stage.run(1.0);  // linear: halfway out
    // The camera moves by the offset and does not travel to the point itself, which keeps its
    // height and distance: half of (2.4, 0, 1.0) after half the time.
    expectNear(stage.mainObject->position(), home + glm::vec3(1.2f, 0, 0.5f), 1e-3f);
    stage.run(1.0);
    expectNear(stage.mainObject->position(), home + glm::vec3(2.4f, 0, 1.0f));
    stage.run(0.5);  // the hold
    expectNear(stage.mainObject->position(), home + glm::vec3(2.4f, 0, 1.0f));
    stage.run(1.0);
    // Halfway back. The wider tolerance leaves room for nearly one frame of travel, 1.3 / 60 =
    // 0.022 units, lost where one stage of the pan passes to the next.
    expectNear(stage.mainObject->position(), home + glm::vec3(1.2f, 0, 0.5f), 2e-2f);
    EXPECT_FALSE(rig->enabled());
    while (controller->panning()) stage.frames(1);
    // 2 s out, 0.5 s hold and 2 s back, with two frames of allowance for rounding to whole frames.
    EXPECT_NEAR(stage.now() - start, 4.5, 2.0 / 60);
    expectNear(stage.mainObject->position(), home);
    EXPECT_TRUE(rig->enabled());
    EXPECT_FLOAT_EQ(rig->orthographicSize, 5.0f);
}

TEST_F(PanTest, PointAtThePlayerHoldsHalfASecondWithoutMoving) {
    controller->follow(player->position());
    // No distance means no travel time, so the hold is all that remains: the rig is still off at
    // 0.45 s and on again at 0.55 s.
    EXPECT_FLOAT_EQ(controller->costTime, 0.0f);
    stage.run(0.45);
    EXPECT_FALSE(rig->enabled());
    expectNear(stage.mainObject->position(), home);
    stage.run(0.1);
    EXPECT_TRUE(rig->enabled());
    expectNear(stage.mainObject->position(), home);
}

TEST_F(PanTest, NonPositiveSpeedPansAtOnceInsteadOfForEver) {
    // Distance divided by zero would give an endless pan. The controller warns and skips the
    // travel time, so 0.55 s covers the whole pan.
    controller->speed = 0;
    controller->follow(player->position() + glm::vec3(0, 0, 3));
    EXPECT_TRUE(stage.logged("speed must be positive"));
    stage.run(0.55);
    EXPECT_TRUE(rig->enabled());
    expectNear(stage.mainObject->position(), home);
}

TEST_F(PanTest, SecondPanReplacesTheFirstAndEndsAtHome) {
    controller->follow(player->position() + glm::vec3(2.6f, 0, 0));
    // Halfway through the 2 s outward trip, the camera stands at home + (1.3, 0, 0).
    stage.run(1.0);
    const double second = stage.now();
    controller->follow(player->position() + glm::vec3(0, 0, 1.3f));  // 1 s each way
    stage.run(1.0);
    // Measured from where the first pan began, not from the half-way point it had reached.
    expectNear(stage.mainObject->position(), home + glm::vec3(0, 0, 1.3f));
    // The first pan's return would have handed the camera back at 4.5 s; the rig stays off until
    // the second pan is over.
    while (controller->panning()) {
        EXPECT_FALSE(rig->enabled());
        stage.frames(1);
    }
    // 1 s out, 0.5 s hold and 1 s back, counted from the second call.
    EXPECT_NEAR(stage.now() - second, 2.5, 2.0 / 60);
    EXPECT_TRUE(rig->enabled());
    // The return ends at the first pan's starting point, although the second pan began elsewhere.
    expectNear(stage.mainObject->position(), home);
}

TEST_F(PanTest, WithoutAPlayerTheRigTargetStandsIn) {
    // The distance is now measured from the rig's follow target. That is the same object, so 1.3
    // units still take 1 s.
    controller->player = nullptr;
    controller->follow(player->position() + glm::vec3(1.3f, 0, 0));
    EXPECT_FLOAT_EQ(controller->costTime, 1.0f);
    rig->follow = nullptr;
    // With neither a player nor a rig target there is nothing to measure the offset from, and the
    // call throws.
    EXPECT_THROW(controller->follow({}), std::logic_error);
}

TEST_F(PanTest, EnteringAPhaseGoesThroughTheHookUntilTheControllerGoes) {
    // The test has not set the hook; the controller did so when it started. ASSERT, because the
    // next line calls it.
    ASSERT_TRUE(BaseProcess::cameraFollow());
    BaseProcess::cameraFollow()(player->position() + glm::vec3(1, 0, 0));
    EXPECT_TRUE(controller->panning());
    controller->destroy();
    // Destruction takes effect at the end of the frame, so the hook is checked after one has run.
    stage.frames(1);
    EXPECT_FALSE(BaseProcess::cameraFollow());
}

// The UI camera ----------------------------------------------------------------------------------

class UICameraTest : public ::testing::Test {
  protected:
    UICameraTest() : stage({sl::Template{"Drop", [](sl::SceneObject&) {}}}) {
        auto& uiObject = stage.scene.createObject("UICamera");
        uiObject.add<sl::Camera>().role = sl::CameraRole::UI;
        controller = &uiObject.add<UICameraController>();
        stage.frames(1);
    }

    Stage stage;
    UICameraController* controller = nullptr;
};

TEST_F(UICameraTest, ConversionsMeetOnTheSameScreenPixel) {
    // The test leaves `uiCamera` unset, so this shows that the controller found it by itself.
    // ASSERT, because it is dereferenced next.
    ASSERT_TRUE(controller->uiCamera);
    const sl::Camera& ui = *controller->uiCamera;
    // A UI point (UI-camera space is screen pixels) to the world point under it.
    const glm::vec3 uiPos(400, 700, 0);
    const glm::vec3 world = controller->uiPointToWorld(uiPos);
    const glm::vec3 screen = stage.mainCamera->worldToScreenPoint(world);
    EXPECT_NEAR(screen.x, ui.worldToScreenPoint(uiPos).x, 1e-2f);
    EXPECT_NEAR(screen.y, ui.worldToScreenPoint(uiPos).y, 1e-2f);
    // A screen point's z is its depth, so the converted point lies one unit in front of the main
    // camera.
    EXPECT_NEAR(screen.z, 1.0f, 1e-4f);
    // And a world point to the UI point over it, its depth kept.
    const glm::vec3 over = controller->uiPointToWorldWithoutZ({1, 0, 2});
    // The main camera's view of the same world point gives the pixel and the depth that `over`
    // must match.
    const glm::vec3 seen = stage.mainCamera->worldToScreenPoint({1, 0, 2});
    EXPECT_NEAR(ui.worldToScreenPoint(over).x, seen.x, 1e-2f);
    EXPECT_NEAR(ui.worldToScreenPoint(over).y, seen.y, 1e-2f);
    EXPECT_NEAR(over.z, seen.z, 1e-3f);
}

TEST_F(UICameraTest, DropFallsFromUnderTheUIElementToTheTargetAndGoesBack) {
    auto& element = stage.scene.createObject("Coin");
    element.setPosition({270, 800, 0});
    // Where the drop must begin: the world point under the element's pixel, not the element's own
    // position, which is in pixels.
    const glm::vec3 start = controller->uiPointToWorld(element.position());
    const glm::vec3 target(2, 0, 3);
    // Counted before the drop, so that the test compares a difference and earlier pulses do not
    // matter.
    const std::size_t pulses = stage.haptics->recorder().count();
    controller->dropDownFromUI("Drop", element, target, {1, 1}, 0.6f);
    // The object just handed out is at the back of the pool's queue.
    sl::SceneObject* dropped = PoolManager::get("Drop").queue.back().get();
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->active());
    expectNear(dropped->position(), start);
    stage.run(0.3);
    EXPECT_TRUE(dropped->active());
    // Midway the test asks just for some movement, which leaves the shape of the fall open.
    EXPECT_GT(glm::distance(dropped->position(), start), 0.1f);
    stage.run(0.31);
    // 0.61 s have passed, more than the 0.6 s fall. The object has reached its target and is
    // inactive, so the pool can hand it out again, and one pulse has been played.
    EXPECT_FALSE(dropped->active());
    expectNear(dropped->position(), target);
    EXPECT_EQ(stage.haptics->recorder().count(), pulses + 1);
}

TEST_F(UICameraTest, DropFromAnUnknownPoolFails) {
    auto& element = stage.scene.createObject("Coin");
    EXPECT_THROW(controller->dropDownFromUI("Nope", element, {}, {}, 1), std::out_of_range);
}

// Follow and look-at helpers ---------------------------------------------------------------------

TEST(CameraFollowTest, FollowsBehindAndAboveWithoutTurningTheCamera) {
    Stage stage;
    auto& cameraObject = stage.scene.createObject("FollowCamera");
    cameraObject.setPosition({5, 1, 5});
    cameraObject.setEulerAngles({20, 0, 0});
    auto& follow = cameraObject.add<CameraFollow>();
    stage.frames(2);
    // No target: nothing moves.
    expectNear(cameraObject.position(), {5, 1, 5});

    auto& target = stage.scene.createObject("Target");
    target.setPosition({0, 2, 0});
    target.setEulerAngles({0, 90, 0});
    follow.target = &target;
    const glm::quat rotation = cameraObject.rotation();
    const float dt = 0.1f;
    // Called by hand, because the frames of the stage last 1/60 s and the turn and height limits
    // are checked here for 0.1 s.
    follow.followStep(dt);
    // The follow direction turned at most 100°/s × 0.1 s from the camera's own yaw of 0.
    const glm::vec3 dir(std::sin(glm::radians(10.0f)), 0, std::cos(glm::radians(10.0f)));
    const glm::vec3 p = cameraObject.position();
    // The camera stands 10 units behind the target along `dir`: x = -10 × sin 10° = -1.74 and z =
    // -9.85.
    EXPECT_NEAR(p.x, -10 * dir.x, 1e-3f);
    EXPECT_NEAR(p.z, -10 * dir.z, 1e-3f);
    EXPECT_NEAR(p.y, 1 + (6 - 1) * 0.4f, 1e-4f);  // 40 % of the way to 2 + 4
    EXPECT_EQ(cameraObject.rotation(), rotation);
    // The test does not set `lootAt`; the step fills it from `target`.
    EXPECT_EQ(follow.lootAt.get(), &target);
    // A long frame closes the height gap at most.
    follow.followStep(1.0f);
    // The share of the gap closed in a step is capped at 1. Without the cap, a step of 1 s would
    // carry the camera past 6.
    EXPECT_NEAR(cameraObject.position().y, 6.0f, 1e-4f);
}

TEST(LookAtCameraTest, FacesTheWayTheCameraLooksOnlyWhileActive) {
    Stage stage;
    auto& label = stage.scene.createObject("Label");
    label.add<LookAtCamera>();
    stage.frames(1);
    // The label copies the camera's direction and does not point at the camera, so labels in
    // different places stay parallel.
    expectNear(label.forward(), stage.mainObject->forward());
    label.setOwnActive(false);
    stage.mainObject->lookAt({5, 0, 0});
    stage.frames(1);
    // The camera has turned while the label was inactive, and the label kept its old direction.
    // Once active, it catches up within a frame.
    EXPECT_GT(glm::distance(label.forward(), stage.mainObject->forward()), 0.1f);
    label.setOwnActive(true);
    stage.frames(1);
    expectNear(label.forward(), stage.mainObject->forward());
}

}  // namespace
