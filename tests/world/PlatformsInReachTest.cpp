// Which platforms the crowd can jump to next, as both of the built-in player's choosers see them.
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "world/PlatformsInReach.h"

using namespace world_test;

namespace {

class PlatformsInReachTest : public WorldTest {
  protected:
    // Stones of radius 3 (the fixture's 6 x 6 tops) and a finish of radius 5, all below one level.
    void SetUp() override {
        WorldTest::SetUp();
        level = &scene.createObject("Level");
        for (const glm::vec3& at :
             std::vector<glm::vec3>{{0, 0, -5}, {0, 0, 0.4f}, {1, 0, 7}, {0, 0, 10}, {0, 0, 12}})
            stone(at, {}).owner().setParent(level);
        sl::SceneObject& finish = level->createChild("Finish");
        finish.setPosition({0, 0, 9});
        finish.add<sl::BoxCollider>(glm::vec3(10.0f, 0.5f, 10.0f));
        finish.add<FinishPlatform>();
    }
    sl::SceneObject* level = nullptr;
};

TEST_F(PlatformsInReachTest, StonesThenTheFinishAheadOfTheCrowdAndWithinItsReach) {
    struct Row {
        float stoneShare;
        std::vector<glm::vec3> expected;  // x, z and radius of each platform found, in order
    };
    const Row rows[] = {
        // Behind, level with the crowd and too far are left out; 10 ahead is in reach with half
        // the stone's radius to spare (10 - 1.5 <= 8.7).
        {1.0f, {{1, 7, 3}, {0, 10, 3}, {0, 9, 2.5f}}},
        // Landing nearer the middle, the stone 10 ahead is out of reach (10 - 1.2 > 8.7).
        {0.8f, {{1, 7, 2.4f}, {0, 9, 2.5f}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stoneShare);
        const std::vector<PlatformInReach> found = platformsInReach(*level, {0, 0}, 8.7f, r.stoneShare);
        ASSERT_EQ(found.size(), r.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_FLOAT_EQ(found[i].at.x, r.expected[i].x) << i;
            EXPECT_FLOAT_EQ(found[i].at.y, r.expected[i].y) << i;
            EXPECT_NEAR(found[i].radius, r.expected[i].z, 1e-4f) << i;
            EXPECT_EQ(found[i].stone == nullptr, i + 1 == found.size()) << i;
        }
    }
}

TEST_F(PlatformsInReachTest, AFootprintIsHalfItsNarrowerSideAndNeverUnderHalfAUnit) {
    sl::SceneObject& thin = scene.createObject("Thin");
    thin.add<sl::BoxCollider>(glm::vec3(2.4f, 2.4f, 0.4f));
    EXPECT_NEAR(footprintRadius(thin, 1.2f), 0.5f, 1e-4f);
    EXPECT_NEAR(footprintRadius(level->child(0), 1.5f), 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(footprintRadius(scene.createObject("Bare"), 1.5f), 1.5f);
}

TEST(PlatformsInReach, AnAimBeyondReachIsPulledBackAlongItsLineAndOneWithinIsKept) {
    const glm::vec2 far = pulledIntoReach({1, 2}, {1 + 6, 2 + 8}, 5);  // 10 away, along (0.6, 0.8)
    EXPECT_NEAR(far.x, 1 + 3, 1e-5f);
    EXPECT_NEAR(far.y, 2 + 4, 1e-5f);
    const glm::vec2 near = pulledIntoReach({1, 2}, {2, 3}, 5);
    EXPECT_EQ(near, glm::vec2(2, 3));
    EXPECT_FLOAT_EQ(aimReach(9), 8.7f);
}

}  // namespace
