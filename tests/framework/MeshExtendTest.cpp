// Surface area and volume of an object's mesh, in world units.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "framework/MeshMeasures.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

using namespace sl;

namespace {

TEST(MeshMeasures, ACubesAreaAndVolumeFollowItsMeshAndWorldScale) {
    // The three scales multiply on each axis; area and volume are those of the resulting box.
    struct Case {
        glm::vec3 meshScale, parentScale, ownScale;
        float area, volume;
    };
    // The last row gives a 2 by 3 by 1 box: area 2 * (6 + 3 + 2) = 22 and volume 6. The third is 2
    // by 1 by 1: area 2 * (2 + 1 + 2) = 10 and volume 2.
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 6.0f, 1.0f},
        {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}, 24.0f, 8.0f},
        {{2, 1, 1}, {1, 1, 1}, {1, 1, 1}, 10.0f, 2.0f},
        {{1, 1, 1}, {1, 3, 1}, {2, 1, 1}, 22.0f, 6.0f},
    };
    for (const Case& c : cases) {
        sl::Scene scene;
        auto& parent = scene.createObject("parent");
        parent.setLocalScale(c.parentScale);
        auto& obj = parent.createChild("cube");
        obj.setLocalScale(c.ownScale);
        obj.add<sl::MeshRenderer>(sl::MeshKind::Cube).meshScale = c.meshScale;
        EXPECT_NEAR(MeshMeasures::getArea(obj), c.area, 1e-4f) << c.area;
        EXPECT_NEAR(MeshMeasures::getVolume(obj), c.volume, 1e-4f) << c.volume;
    }
}

TEST(MeshMeasures, TriangleMeasuresAndCenter) {
    const glm::vec3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    EXPECT_NEAR(MeshMeasures::calculateTriangleArea(a, b, c, {1, 1, 1}), 0.5f, 1e-6f);
    // The scale applies to the corners before measuring: legs of 1 and 1 become 2 and 3, so the
    // area is 3.
    EXPECT_NEAR(MeshMeasures::calculateTriangleArea(a, b, c, {2, 3, 1}), 3.0f, 1e-5f);
    EXPECT_NEAR(MeshMeasures::calculateVolumeOfTriangle(b, c, {0, 0, 1}, a, {1, 1, 1}), 1.0f / 6, 1e-6f);
    // The volume is signed by winding: swapping the first two corners flips the sign. This is what
    // lets the triangles of a closed mesh add up to its volume.
    EXPECT_NEAR(MeshMeasures::calculateVolumeOfTriangle(c, b, {0, 0, 1}, a, {1, 1, 1}), -1.0f / 6, 1e-6f);
    // The centre is the plain average of the points, for example x = (0 + 1 + 0 + 2) / 4 = 0.75.
    EXPECT_EQ(MeshMeasures::getCenter({a, b, c, {2, 2, 3}}), glm::vec3(0.75f, 0.75f, 0.75f));
}

TEST(MeshMeasures, NoMeshComponentWarnsCallsBackAndGivesMinusOne) {
    std::vector<std::string> lines;
    sl::Scene scene;
    sl::Log::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    auto& obj = scene.createObject("empty");
    int errors = 0;
    EXPECT_EQ(MeshMeasures::getArea(obj, [&errors] { ++errors; }), -1.0f);
    EXPECT_EQ(MeshMeasures::getVolume(obj, [&errors] { ++errors; }), -1.0f);
    // The callback is optional. This call still logs and returns -1, which is why three lines are
    // expected but only two errors.
    EXPECT_EQ(MeshMeasures::getVolume(obj), -1.0f);
    EXPECT_EQ(errors, 2);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "mesh: empty has no mesh component");
}

}  // namespace
