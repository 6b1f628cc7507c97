// Sphere overlap and ray queries, which must see the scene as code left it this frame.
#include <glm/geometric.hpp>

#include "PhysicsFixture.h"

namespace sl::test {
namespace {

using QueryTest = PhysicsTest;

// Keeps the order and any repeats of the query result, so comparing with a list of names also
// checks the joining order and that nothing is found twice.
std::vector<std::string> names(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (const Collider* c : found) out.push_back(c->owner().name());
    return out;
}

using Names = std::vector<std::string>;

TEST_F(QueryTest, OverlapFindsEveryKindOnceInJoiningOrder) {
    SceneObject& floor = slab("floor", {0, 0, 0});
    slab("zone", {0, 2, 0}, {2, 2, 2}, true);
    ball("rock", {1, 0.5f, 0}, Motion::Dynamic);
    ball("lift", {-1, 0.5f, 0}, Motion::Kinematic);
    ball("far", {9, 0.5f, 9});
    // Near enough to overlap the query sphere, so only being inactive keeps it out of the results.
    ball("off", {0, 0.5f, 1}).setOwnActive(false);
    floor.setLayer(3);
    step();
    EXPECT_EQ(names(world.overlapSphere({0, 0.5f, 0}, 1.0f)), (Names{"floor", "zone", "rock", "lift"}));
    EXPECT_EQ(names(world.overlapSphere({0, 0.5f, 0}, 1.0f, false)), (Names{"floor", "rock", "lift"}));
    // The last argument is a mask with one bit per layer: bit 3 alone selects the floor, and its
    // complement below selects everything but the floor.
    EXPECT_EQ(names(world.overlapSphere({0, 0.5f, 0}, 1.0f, true, 1 << 3)), (Names{"floor"}));
    EXPECT_EQ(names(world.overlapSphere({0, 0.5f, 0}, 1.0f, true, ~(1 << 3))),
              (Names{"zone", "rock", "lift"}));
    EXPECT_TRUE(world.overlapSphere({0, 30, 0}, 1.0f).empty());
    // The centre lies inside the zone, yet a negative radius finds nothing.
    EXPECT_TRUE(world.overlapSphere({0, 0.5f, 0}, -1.0f).empty());
}

// The only step comes before the changes, so each query has to pick up the pending ones itself.
// Another step in between would hide a query that reads stale shapes.
TEST_F(QueryTest, QueriesSeeChangesMadeEarlierInTheFrame) {
    SceneObject& crate = scene.createObject("crate");
    crate.add<BoxCollider>(glm::vec3(1.0f));
    step();
    // Not stepped since: moved, added, switched, removed.
    crate.setPosition({5, 0, 0});
    EXPECT_EQ(names(world.overlapSphere({5, 0, 0}, 0.1f)), (Names{"crate"}));
    // The old place must be empty too; a crate found at both would mean its former shape was still
    // there.
    EXPECT_TRUE(world.overlapSphere({0, 0, 0}, 0.1f).empty());
    ball("newcomer", {8, 0, 0});
    EXPECT_EQ(names(world.overlapSphere({8, 0, 0}, 0.1f)), (Names{"newcomer"}));
    crate.find<Collider>()->setTrigger(true);
    // Leaving triggers out hides the crate as soon as it becomes one, though it has not moved.
    EXPECT_TRUE(world.overlapSphere({5, 0, 0}, 0.1f, false).empty());
    crate.setOwnActive(false);
    EXPECT_TRUE(world.overlapSphere({5, 0, 0}, 0.1f).empty());
    auto hit = world.raycast({8, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->owner().name(), "newcomer");
}

TEST_F(QueryTest, ShapesSitWhereTheHierarchyPutsThem) {
    SceneObject& parent = scene.createObject("parent");
    parent.setPosition({3, 1, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale(glm::vec3(2.0f));
    SceneObject& child = parent.createChild("child");
    child.setLocalPosition({1, 0, 0});
    child.add<SphereCollider>(0.25f).setCenter({0, 0, 1});  // radius 0.5 at this scale
    // Taking the centre from the transform hierarchy checks the collider against the same parent
    // turn, scale and offset that the object itself gets.
    const glm::vec3 expected = child.transformPoint({0, 0, 1});
    // The two probes bracket the scaled radius of 0.5: the first reaches in to 0.44 from the
    // centre, the second only to 0.54.
    EXPECT_EQ(names(world.overlapSphere(expected + glm::vec3(0.45f, 0, 0), 0.01f)), (Names{"child"}));
    EXPECT_TRUE(world.overlapSphere(expected + glm::vec3(0.55f, 0, 0), 0.01f).empty());
}

TEST_F(QueryTest, RayReportsTheNearestHit) {
    slab("floor", {0, 0, 0});
    slab("zone", {0, 3, 0}, {2, 2, 2}, true);
    ball("rock", {3, 0.5f, 0});
    step();

    auto hit = world.raycast({0, 10, 0}, {0, -2, 0}, 20);  // direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->owner().name(), "zone");
    // Distance is in world units, not multiples of the direction's length: from y = 10 to the
    // zone's top at y = 3 is 7, where multiples of the vector would give 3.5.
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);

    // With triggers left out, the ray passes through the zone and reaches the floor behind it.
    hit = world.raycast({0, 10, 0}, {0, -1, 0}, 20, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->owner().name(), "floor");
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, glm::vec3(0, 1, 0)), 0.0f, 1e-4f);

    // At y = 0.5 the ray runs above the floor and below the zone, and meets the rock at x = 3 -
    // 0.5. The normal points back towards the ray's start.
    hit = world.raycast({-5, 0.5f, 0}, {1, 0, 0}, 20, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->owner().name(), "rock");
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, glm::vec3(-1, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(QueryTest, RayMissesWhatItStartsInAndWhatIsOutOfReach) {
    slab("floor", {0, 0, 0});
    step();
    // The floor spans y from -1 to 0, so this ray leaves through the bottom face, and that exit
    // does not count as a hit.
    EXPECT_FALSE(world.raycast({0, -0.5f, 0}, {0, -1, 0}, 10));  // starts inside the floor
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}, 9.9f));
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, 1, 0}, 100));
    // A zero direction cannot be normalised; it gives no hit, as does the zero reach below.
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, 0, 0}, 100));
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}, 0));
    // An unlimited reach is valid input and still finds the floor.
    EXPECT_TRUE(world.raycast({0, 10, 0}, {0, -1, 0}, std::numeric_limits<float>::infinity()));
}

}  // namespace
}  // namespace sl::test
