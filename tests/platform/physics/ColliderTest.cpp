// Collider geometry: world bounds with the object's pose and scale, and the nearest bounds point.
#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConvexHullCollider.h"

namespace sl::test {
namespace {

using ColliderTest = PhysicsTest;

// The tolerance applies to the length of the difference, not to each axis, and the failure message
// prints the point that was computed.
void expectNear(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-4f) << got.x << ' ' << got.y << ' ' << got.z;
}

TEST_F(ColliderTest, BoundsFollowShapePoseAndScale) {
    const struct {
        const char* name;
        // Lambdas that capture nothing convert to this plain function pointer, so one table can
        // build colliders of different types.
        void (*build)(SceneObject&);
        glm::vec3 position, degrees, scale, min, max;
    } kCases[] = {
        {"sphere, scaled unevenly: the widest axis",
         [](SceneObject& o) { o.add<SphereCollider>(0.5f); },
         {1, 2, 3},
         {0, 0, 0},
         {1, 3, 2},
         {-0.5f, 0.5f, 1.5f},
         {2.5f, 3.5f, 4.5f}},
        {"capsule lying along x",
         [](SceneObject& o) { o.add<CapsuleCollider>(0.5f, 3.0f); },
         {0, 0, 0},
         {0, 0, 90},
         {1, 1, 1},
         {-1.5f, -0.5f, -0.5f},
         {1.5f, 0.5f, 0.5f}},
        {"box turned a quarter about y",
         [](SceneObject& o) { o.add<BoxCollider>(glm::vec3(1, 2, 4)); },
         {0, 0, 0},
         {0, 90, 0},
         {1, 1, 1},
         {-2, -1, -0.5f},
         {2, 1, 0.5f}},
        {"box with a centre offset, scaled",
         [](SceneObject& o) {
             // The offset is scaled along with the box: the centre goes to y = 2 and the half size
             // to 1, hence y from 1 to 3.
             o.add<BoxCollider>(glm::vec3(1.0f)).setCenter({0, 1, 0});
         },
         {0, 0, 0},
         {0, 0, 0},
         {2, 2, 2},
         {-1, 1, -1},
         {1, 3, 1}},
        {"platform prism, top at the object's origin",
         [](SceneObject& o) {
             // The prism's points lie evenly about its middle, so lowering the centre by half the
             // height puts y between -1 and 0.
             o.add<ConvexHullCollider>(ConvexHullCollider::cylinderPoints(2, 1)).setCenter({0, -0.5f, 0});
         },
         {0, 0, 7},
         {0, 0, 0},
         {1, 1, 1},
         {-2, -1, 5},
         {2, 0, 9}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = scene.createObject(c.name);
        o.setPosition(c.position);
        o.setEulerAngles(c.degrees);
        o.setLocalScale(c.scale);
        c.build(o);
        // No step runs between posing the object and this call, so the bounds have to come from
        // the object's current transform.
        const Bounds b = o.find<Collider>()->bounds();
        expectNear(b.min, c.min);
        expectNear(b.max, c.max);
    }
}

TEST_F(ColliderTest, ClosestPointOnBounds) {
    SceneObject& door = scene.createObject("door");
    door.setPosition({0, 1.5f, 3.5f});
    // Centred on the door, the box spans x ±1.2, y 0.3 to 2.7 and z 3.4 to 3.6. The expected
    // points are the queries clamped to those ranges axis by axis.
    auto& shape = door.add<BoxCollider>(glm::vec3(2.4f, 2.4f, 0.2f));
    expectNear(shape.closestPointOnBounds({0, 1, 3.5f}), {0, 1, 3.5f});     // inside: itself
    expectNear(shape.closestPointOnBounds({0, 1, 0}), {0, 1, 3.4f});        // straight in front
    expectNear(shape.closestPointOnBounds({5, 9, 9}), {1.2f, 2.7f, 3.6f});  // off a corner
}

// What the simulation collides with matches what bounds() says, scale included.
TEST_F(ColliderTest, ScaledShapesCollideAtTheirScaledSize) {
    SceneObject& floor = slab("floor", {0, 0, 0});
    floor.setLocalScale({1, 1, 1});
    SceneObject& big = faller("big", {0, 5, 0});
    big.setLocalScale(glm::vec3(2.0f));
    // Radius 0.5 at scale 2 is 1, so the centre comes to rest one unit above the floor's top at y
    // = 0.
    step(150);
    EXPECT_NEAR(big.position().y, 1.0f, 0.01f);
    // The centre stays at y = 1 while the radius drops to 0.5, which leaves a gap of 0.5 under the
    // ball. A body already at rest must notice this and start falling again.
    big.setLocalScale(glm::vec3(1.0f));  // shrinks: falls to its new resting height
    step(100);
    EXPECT_NEAR(big.position().y, 0.5f, 0.01f);
    EXPECT_NEAR(big.find<Collider>()->bounds().min.y, 0.0f, 0.01f);
}

TEST_F(ColliderTest, RejectsDegenerateShapes) {
    EXPECT_THROW(SphereCollider(0), std::invalid_argument);
    EXPECT_THROW(CapsuleCollider(0.5f, -1), std::invalid_argument);
    EXPECT_THROW(BoxCollider(glm::vec3(1, 0, 1)), std::invalid_argument);
    // Three points span only a triangle, which encloses no volume.
    EXPECT_THROW(ConvexHullCollider({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), std::invalid_argument);
    // Two caps of radius 0.5 already take up 1.0, so a height of 0.2 is raised to that and not
    // rejected, unlike the negative height above.
    EXPECT_EQ(CapsuleCollider(0.5f, 0.2f).height(), 1.0f);  // never shorter than its caps
}

}  // namespace
}  // namespace sl::test
