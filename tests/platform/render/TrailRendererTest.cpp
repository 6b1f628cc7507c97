// Trails: the point history follows the object, ages out, and is coloured head to tail.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"
#include "platform/render/TrailRenderer.h"

using namespace sl;

TEST(TrailRenderer, KeepsThePathForItsTimeAndReachesTheObject) {
    Scene scene;
    auto& mover = scene.createObject("Mover");
    auto& trail = mover.add<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.2f;
    for (int i = 0; i < 30; ++i) {  // 0.5 s at 3 units a second
        mover.setPosition({0, 0, 0.05f * static_cast<float>(i)});
        scene.frame(1.0 / 60.0);
    }
    const auto& pts = trail.points();
    ASSERT_GE(pts.size(), 3u);
    EXPECT_EQ(pts.back().position, mover.position()) << "the ribbon ends at the object";
    for (std::size_t i = 1; i + 1 < pts.size(); ++i)
        EXPECT_GE(glm::distance(pts[i].position, pts[i - 1].position), 0.2f - 1e-5f) << "point " << i;
    EXPECT_FLOAT_EQ(trail.lengthFraction(pts.size() - 1), 0.0f);
    EXPECT_FLOAT_EQ(trail.lengthFraction(0), 1.0f);

    for (int i = 0; i < 40; ++i) scene.frame(1.0 / 60.0);  // standing still
    EXPECT_LE(trail.points().size(), 1u) << "old points age out";
    mover.setOwnActive(false);
    EXPECT_TRUE(trail.points().empty());
}

TEST(TrailRenderer, RibbonFadesFromHeadColourToTransparentTail) {
    Scene scene;
    scene.createObject("Camera").add<Camera>().owner().setPosition({0, 5, -10});
    auto& mover = scene.createObject("Mover");
    auto& trail = mover.add<TrailRenderer>();
    trail.time = 1.0f;
    trail.colorGradient.setKeys({{0.0f, glm::vec3(1, 0, 0)}, {1.0f, glm::vec3(0, 0, 1)}},
                                {{0.0f, 1.0f}, {1.0f, 0.0f}});
    for (int i = 0; i < 20; ++i) {
        mover.setPosition({0.3f * static_cast<float>(i), 0, 0});
        scene.frame(1.0 / 60.0);
    }
    RenderList list;
    list.build(scene, {540, 960});
    const auto& r = list.ribbons();
    ASSERT_FALSE(r.empty());
    ASSERT_EQ(r.size() % 6, 0u);
    // The first quad starts at the tail (oldest point), the last one ends at the head.
    EXPECT_NEAR(r.front().color.a, 0.0f, 1e-5f);
    EXPECT_NEAR(r.front().color.b, 1.0f, 1e-5f);
    EXPECT_NEAR(r.back().color.a, 1.0f, 1e-5f) << "the head is opaque";
    EXPECT_NEAR(r.back().color.r, 1.0f, 1e-5f);
    // Width across the path: the two edges of a point straddle it.
    EXPECT_NEAR(glm::distance(r[0].position, r[1].position),
                trail.width * trail.widthOverLength.evaluate(1.0f), 1e-4f);
}
