// The virtual camera rig: it drives the main camera, following a moving target with damping.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

using namespace sl;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Rig {
    Scene scene;
    Camera& camera = scene.createObject("Main Camera").add<Camera>();
    SceneObject& target = scene.createObject("Target");
    VirtualCamera& rig = scene.createObject("CM").add<VirtualCamera>();

    Rig() {
        rig.follow = &target;
        rig.followOffset = {0, 8, -7};
        rig.damping = glm::vec3(0.5f);
    }
    glm::vec3 cameraPosition() const { return camera.owner().position(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }
};

}  // namespace

TEST(CameraRig, FramesTheTargetAtOnceThenFollowsItWithDamping) {
    Rig r;
    r.target.setPosition({1, 0, 2});
    r.frames(1);
    EXPECT_EQ(r.cameraPosition(), glm::vec3(1, 8, -5)) << "the first frame snaps to the target";

    // The target runs ahead at 6 units a second: the camera trails behind, never passes it, and
    // settles at the offset once the target stops.
    float previousLag = 0.0f;
    for (int i = 0; i < 30; ++i) {
        r.target.setPosition(r.target.position() + glm::vec3(0, 0, 0.1f));
        r.frames(1);
        const float lag = r.target.position().z - 7.0f - r.cameraPosition().z;
        EXPECT_GT(lag, 0.0f) << "frame " << i;
        EXPECT_GE(lag, previousLag - 1e-4f) << "the lag builds up while the target speeds away";
        previousLag = lag;
    }
    EXPECT_NEAR(r.cameraPosition().x, 1.0f, 1e-4f) << "no motion on x, no drift on x";
    r.frames(60);  // two damping periods: 0.25 % of the gap left
    EXPECT_NEAR(r.cameraPosition().z, r.target.position().z - 7.0f, 0.01f);
}

TEST(CameraRig, DampingIsPerAxisAndIndependentOfTheFrameRate) {
    auto after = [](double frame, int frames) {
        Rig r;
        r.rig.damping = {0.0f, 1.0f, 0.5f};
        r.scene.frame(frame);
        r.target.setPosition({4, 4, 4});
        for (int i = 0; i < frames; ++i) r.scene.frame(frame);
        return r.cameraPosition();
    };
    const glm::vec3 at60 = after(1.0 / 60.0, 30), at30 = after(1.0 / 30.0, 15);
    EXPECT_FLOAT_EQ(at60.x, 4.0f) << "damping 0 snaps";
    EXPECT_NEAR(at60.y, at30.y, 1e-3f);
    EXPECT_NEAR(at60.z, at30.z, 1e-3f);
    // Half a second in: the 1 s axis closed 1 - e^-1.5 of the gap, the 0.5 s axis 1 - e^-3.
    EXPECT_NEAR(at60.y, 12.0f - 4.0f * std::exp(-1.5f), 1e-3f);
    EXPECT_NEAR(at60.z, -3.0f - 4.0f * std::exp(-3.0f), 1e-3f);
}

TEST(CameraRig, DisabledRigLeavesTheCameraAndTakesItBackWhenEnabled) {
    Rig r;
    r.frames(1);
    r.rig.setEnabled(false);
    r.camera.owner().setPosition({50, 50, 50});  // a pan moves the camera meanwhile
    r.target.setPosition({0, 0, 10});
    r.frames(5);
    EXPECT_EQ(r.cameraPosition(), glm::vec3(50, 50, 50));
    r.rig.setEnabled(true);
    r.frames(1);
    EXPECT_EQ(r.cameraPosition(), glm::vec3(0, 8, 3)) << "back on the rig, framing the target at once";
}

TEST(CameraRig, HandsItsLensOverAndAimsAtItsLookAtTarget) {
    Rig r;
    r.rig.fieldOfView = 48.0f;
    r.rig.nearClip = -3.0f;
    r.rig.orthographicSize = 5.0f;
    r.rig.lookAtTarget = &r.target;
    r.frames(1);
    EXPECT_EQ(r.camera.lens.fieldOfView, 48.0f);
    EXPECT_EQ(r.camera.lens.nearClip, -3.0f);
    const glm::vec3 toTarget = glm::normalize(r.target.position() - r.cameraPosition());
    EXPECT_NEAR(glm::dot(r.camera.owner().forward(), toTarget), 1.0f, 1e-5f);
    // The camera keeps a usable projection with that near clip.
    const glm::vec3 s = r.camera.worldToScreenPoint(r.target.position());
    EXPECT_NEAR(s.x, 270.0f, 0.01f);
    EXPECT_NEAR(s.y, 480.0f, 0.01f);
}

TEST(CameraRig, TheHighestPriorityLiveRigDrives) {
    Rig r;
    auto& other = r.scene.createObject("CM2").add<VirtualCamera>();
    auto& far = r.scene.createObject("Far");
    far.setPosition({100, 0, 0});
    other.follow = &far;
    other.followOffset = {0, 1, 0};
    other.priority = 20;
    r.frames(1);
    EXPECT_TRUE(other.driving());
    EXPECT_FALSE(r.rig.driving());
    EXPECT_EQ(r.cameraPosition(), glm::vec3(100, 1, 0));
    other.owner().setOwnActive(false);
    r.frames(1);
    EXPECT_EQ(r.cameraPosition(), glm::vec3(0, 8, -7));
}
