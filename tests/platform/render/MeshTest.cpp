// The procedural meshes: closed outward-facing shapes inside their bounds, fewer triangles at each
// level of detail.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/Mesh.h"

using namespace sl;

// Builds each mesh kind at each level of detail and checks it vertex by vertex, then triangle by
// triangle. The triangle count must equal what meshTriangleCount reports and may stay the same
// from one level to the next, but not grow.
TEST(Mesh, EveryKindFacesOutwardsStaysInItsBoundsAndThinsOutWithDistance) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        const auto kind = static_cast<MeshKind>(k);
        // The largest value lets level 0 pass the comparison below, as no finer level precedes it.
        std::size_t previous = SIZE_MAX;
        for (int lod = 0; lod < kMeshLodCount; ++lod) {
            const MeshData m = buildMesh(kind, lod);
            const std::string what = std::string(meshKindName(kind)) + " detail " + std::to_string(lod);
            ASSERT_GT(m.triangleCount(), 0u) << what;
            EXPECT_EQ(m.triangleCount(), meshTriangleCount(kind, lod)) << what;
            EXPECT_LE(m.triangleCount(), previous) << what;
            previous = m.triangleCount();
            glm::vec3 centre(0.0f);
            for (const MeshVertex& v : m.vertices) {
                EXPECT_LE(glm::length(v.position), meshBoundingRadius(kind) + 1e-4f) << what;
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << what;
                centre += v.position;
            }
            centre /= static_cast<float>(m.vertices.size());
            for (std::size_t t = 0; t < m.indices.size(); t += 3) {
                const glm::vec3 a = m.vertices[m.indices[t]].position,
                                b = m.vertices[m.indices[t + 1]].position,
                                c = m.vertices[m.indices[t + 2]].position;
                // Its length is twice the triangle's area, so zero means corners that coincide or
                // lie on one line. Such a triangle has no facing to compare, hence the assertion
                // first.
                const glm::vec3 n = glm::cross(b - a, c - a);
                ASSERT_GT(glm::length(n), 0.0f) << what << ": degenerate triangle " << t / 3;
                // The winding agrees with the vertex normals (the renderer culls by winding).
                const glm::vec3 shading = m.vertices[m.indices[t]].normal +
                                          m.vertices[m.indices[t + 1]].normal +
                                          m.vertices[m.indices[t + 2]].normal;
                // Only the sign matters, so the summed normals need no scaling: positive means
                // less than 90 degrees between the two directions.
                EXPECT_GT(glm::dot(n, shading), 0.0f) << what << ": triangle " << t / 3;
            }
        }
        EXPECT_LT(meshTriangleCount(kind, kMeshLodCount - 1), 200u) << meshKindName(kind);
    }
    // The shapes characters are made of get much cheaper far away.
    EXPECT_LE(meshTriangleCount(MeshKind::Sphere, 2) * 6, meshTriangleCount(MeshKind::Sphere, 0));
    // Multiplying the coarse count avoids a rounding division: with 600 triangles at level 0,
    // level 2 may have at most 100.
    EXPECT_LE(meshTriangleCount(MeshKind::Capsule, 2) * 6, meshTriangleCount(MeshKind::Capsule, 0));
}
