// The procedural meshes renderers draw (no asset files): each kind in a few levels of detail, from
// the full shape for close-ups down to a handful of triangles for characters far away.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace sl {

// Shapes fit the unit cube around the origin unless said otherwise; scale the object to size them.
enum class MeshKind : std::uint8_t {
    Cube,      // 1 × 1 × 1
    Sphere,    // diameter 1
    Capsule,   // diameter 1, height 2, along y
    Cylinder,  // diameter 1, height 1, along y
    Cone,      // base diameter 1 at y = -0.5, tip at y = 0.5
    Plane,     // 1 × 1 in x and z, facing +y
    Quad,      // 1 × 1 in x and y, facing -z (towards a camera looking along +z)
    Stone,     // a rounded, slightly uneven rock: diameter 1, top face at y = 0, 1 deep
    // A character's body parts in their rest pose merged into one coarse mesh, standing on the
    // origin (see BodyModel): what a distant character is drawn as.
    Figure,
};
inline constexpr int kMeshKindCount = static_cast<int>(MeshKind::Figure) + 1;
inline constexpr int kMeshLodCount = 3;

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles; each one's corners wind so that
                                         // (b - a) × (c - a) points out of the surface
    std::size_t triangleCount() const { return indices.size() / 3; }
};

// Level of detail 0 is the full shape; higher levels have fewer triangles.
MeshData buildMesh(MeshKind kind, int lod = 0);
// The same mesh's triangle count, without building it again.
std::size_t meshTriangleCount(MeshKind kind, int lod = 0);
// Radius of a sphere around the origin holding the whole shape, for culling and detail choice.
float meshBoundingRadius(MeshKind kind);
const char* meshKindName(MeshKind kind);

}  // namespace sl
