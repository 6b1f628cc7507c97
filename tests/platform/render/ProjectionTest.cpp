// Camera projections: world, screen and viewport points, both ways, for perspective and
// orthographic lenses, and the orientation the picture comes out in.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Projection.h"

using namespace sl;

namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct Case {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;  // degrees
    bool orthographic;
    float nearClip;
};

const Case kCases[] = {
    {"perspective, level", {0, 0, 0}, {0, 0, 0}, false, 0.3f},
    {"perspective, looking down over the water", {0, 9, -8}, {38, 10, 0}, false, 0.3f},
    {"perspective, rolled", {3, -2, 5}, {-20, 135, 30}, false, 1.0f},
    {"orthographic, tilted", {1, 6, -4}, {45, 0, 0}, true, -3.0f},
};

Projection make(const Case& c) {
    Lens lens;
    lens.orthographic = c.orthographic;
    lens.nearClip = c.nearClip;
    lens.orthographicSize = 5.0f;
    return Projection(c.position, quatFromEuler(c.euler), lens, {540.0f, 960.0f});
}

}  // namespace

TEST(Projection, RoundTripsBetweenWorldScreenAndViewport) {
    const glm::vec3 points[] = {{0.5f, 0.2f, 6.0f}, {-2.0f, 1.0f, 12.0f}, {3.0f, -1.5f, 30.0f}};
    for (const Case& c : kCases) {
        const Projection p = make(c);
        for (const glm::vec3& local : points) {
            // A point in front of the camera, whatever its pose.
            const glm::vec3 world =
                c.position + p.right() * local.x + p.up() * local.y + p.forward() * local.z;
            const glm::vec3 screen = p.worldToScreen(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << c.name << ": depth is the distance along the view";
            expectNear(p.screenToWorld(screen), world, 2e-3f, c.name);
            const glm::vec3 viewport = p.worldToViewport(world);
            expectNear(glm::vec3(glm::vec2(viewport) * p.screenSize(), viewport.z), screen, 1e-2f, c.name);
            expectNear(p.viewportToWorld(viewport), world, 2e-3f, c.name);

            const Ray ray = p.screenPointToRay(glm::vec2(screen));
            const glm::vec3 toPoint = world - ray.origin;
            const float along = glm::dot(toPoint, ray.direction);
            expectNear(ray.origin + ray.direction * along, world, 2e-3f, c.name);
        }
    }
}

TEST(Projection, PicturesComeOutUprightWithRightOnTheRight) {
    // A camera at the origin looking along +z, the way the level runs.
    const Projection p({0, 0, 0}, glm::quat(1, 0, 0, 0), Lens{}, {540, 960});
    const glm::vec3 centre = p.worldToScreen({0, 0, 10});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    const glm::vec3 upRight = p.worldToScreen({2, 3, 10});
    EXPECT_GT(upRight.x, 270.0f) << "+x is on the right of the screen";
    EXPECT_GT(upRight.y, 480.0f) << "+y is towards the top (screen y grows upwards)";
    // Portrait: the 60° vertical field of view reaches tan(30°) × depth up and down.
    const glm::vec3 top = p.worldToScreen({0, 10.0f * std::tan(glm::radians(30.0f)), 10});
    EXPECT_NEAR(top.y, 960.0f, 1e-2f);
    EXPECT_LT(p.worldToScreen({0, 0, -10}).z, 0.0f) << "behind the camera";
}

TEST(Projection, ZeroDepthAndNearClipEdges) {
    const Case& tilted = kCases[1];
    const Projection p = make(tilted);
    // At depth 0 every screen point of a perspective camera is the camera itself.
    expectNear(p.viewportToWorld({0, 0, 0}), tilted.position, 1e-5f, "bottom left");
    expectNear(p.viewportToWorld({1, 0, 0}), tilted.position, 1e-5f, "bottom right");
    // An orthographic one spreads them over its view plane, half the view wide each side.
    const Projection o = make(kCases[3]);
    const glm::vec3 l = o.viewportToWorld({0, 0, 0}), r = o.viewportToWorld({1, 0, 0});
    EXPECT_NEAR(glm::distance(l, r), 10.0f * 540.0f / 960.0f, 1e-3f);

    // A negative near clip (valid for orthographic lenses) leaves a perspective one usable.
    Lens odd;
    odd.nearClip = -3.0f;
    const Projection q({0, 0, 0}, glm::quat(1, 0, 0, 0), odd, {540, 960});
    const glm::vec4 clip = q.viewProjection() * glm::vec4(0, 0, 5, 1);
    EXPECT_GT(clip.w, 0.0f);
    EXPECT_LT(std::abs(clip.z / clip.w), 1.0f) << "a point 5 units ahead lies inside the depth range";
}

TEST(Projection, VisibilityAndSizeOnScreen) {
    const Projection p({0, 0, 0}, glm::quat(1, 0, 0, 0), Lens{}, {540, 960});
    EXPECT_TRUE(p.sphereVisible({0, 0, 10}, 0.5f));
    EXPECT_FALSE(p.sphereVisible({0, 0, -10}, 0.5f)) << "behind";
    EXPECT_FALSE(p.sphereVisible({40, 0, 10}, 0.5f)) << "far to the side";
    EXPECT_TRUE(p.sphereVisible({3.4f, 0, 10}, 0.5f)) << "straddling the side edge";
    EXPECT_FALSE(p.sphereVisible({0, 0, 2000}, 0.5f)) << "past the far clip";
    // Twice as far, half as tall.
    EXPECT_NEAR(p.pixelHeight({0, 0, 10}, 0.5f), 2.0f * p.pixelHeight({0, 0, 20}, 0.5f), 1e-3f);
    EXPECT_EQ(p.pixelHeight({0, 0, -5}, 0.5f), 0.0f);
}

TEST(Camera, MainAndUiCamerasAreFoundAndTheUiCameraFramesTheScreen) {
    Scene scene;
    EXPECT_EQ(Camera::main(scene), nullptr);
    auto& main = scene.createObject("Main Camera").add<Camera>();
    auto& uiObject = scene.createObject("UI Camera");
    auto& ui = uiObject.add<Camera>();
    ui.role = CameraRole::UI;
    EXPECT_EQ(Camera::main(scene), &main);
    EXPECT_EQ(Camera::ui(scene), &ui);

    // UI world positions are screen pixels, so the UI camera maps them onto themselves, wherever
    // its object stands.
    uiObject.setPosition({123, -45, 6});
    ui.setScreenSize({720, 1280});
    const glm::vec3 s = ui.worldToScreenPoint({100, 200, 0});
    EXPECT_NEAR(s.x, 100.0f, 1e-3f);
    EXPECT_NEAR(s.y, 200.0f, 1e-3f);

    main.owner().setOwnActive(false);
    EXPECT_EQ(Camera::main(scene), nullptr) << "an inactive camera films nothing";
    main.owner().setOwnActive(true);
    main.setEnabled(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
}

TEST(Camera, EachThreadFindsItsOwnSceneCameraWhileAnotherThreadAddsAndRemovesCameras) {
    // Two runs on two threads, as a window's built-in player plans in runs of its own: one keeps
    // making and dropping cameras, so the list of live cameras grows and shrinks while the other
    // looks its own one up.
    std::atomic<bool> stop{false};
    std::thread other([&] {
        Scene scene;
        while (!stop) {
            std::vector<SceneObject*> made;
            for (int i = 0; i < 64; ++i) {
                made.push_back(&scene.createObject("Main Camera"));
                made.back()->add<Camera>();
            }
            for (SceneObject* o : made) o->destroy();
            scene.flushDestroyed();
        }
    });
    Scene scene;
    auto& mine = scene.createObject("Main Camera").add<Camera>();
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(Camera::main(scene), &mine);
    stop = true;
    other.join();
}
