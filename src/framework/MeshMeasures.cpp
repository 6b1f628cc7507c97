/*
 * Measures a mesh by summing one value per triangle: an area from the edge lengths, or a signed
 * volume from the tetrahedron the triangle forms with a centre point. Both sums take their corners
 * and indices from the same helper, which rebuilds the mesh on each call. When that helper comes
 * back empty they return -1 instead of a sum.
 */
#include "framework/MeshMeasures.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace sl {

namespace {

// The renderer's mesh as it sits in its object: the procedural shape sized by the renderer's mesh
// scale. Empty, after the warning and the error callback, when the object has no mesh renderer.
std::optional<std::vector<glm::vec3>> meshCorners(const SceneObject& obj, std::vector<std::uint32_t>& indices,
                                                  const std::function<void()>& callbackError) {
    const auto* renderer = obj.find<MeshRenderer>();
    if (!renderer) {
        Log::debug("mesh", obj.name() + " has no mesh component");
        if (callbackError) callbackError();
        return std::nullopt;
    }
    MeshData mesh = buildMesh(renderer->mesh, 0);
    std::vector<glm::vec3> corners;
    corners.reserve(mesh.vertices.size());
    // Only the renderer's own mesh scale goes in here. The object's lossy scale is applied later,
    // in the per-triangle functions, so each scale counts once.
    for (const auto& vertex : mesh.vertices) corners.push_back(vertex.position * renderer->meshScale);
    indices = std::move(mesh.indices);
    return corners;
}

}  // namespace

float MeshMeasures::getArea(const SceneObject& obj, const std::function<void()>& callbackError) {
    std::vector<std::uint32_t> indices;
    const auto corners = meshCorners(obj, indices, callbackError);
    if (!corners) return -1.0f;
    const glm::vec3 scale = obj.lossyScale();
    float area = 0.0f;
    // Testing i + 2 keeps the unsigned arithmetic from wrapping on an empty index list, which
    // gives an area of 0, and skips an incomplete last triple: with 7 indices, only the triangles
    // at 0 and 3 are read.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        area += calculateTriangleArea((*corners)[indices[i]], (*corners)[indices[i + 1]],
                                      (*corners)[indices[i + 2]], scale);
    return area;
}

float MeshMeasures::getVolume(const SceneObject& obj, const std::function<void()>& callbackError) {
    std::vector<std::uint32_t> indices;
    const auto corners = meshCorners(obj, indices, callbackError);
    if (!corners) return -1.0f;
    const glm::vec3 scale = obj.lossyScale();
    const glm::vec3 center = getCenter(*corners);
    float volume = 0.0f;
    // The pieces are added with their signs, so a triangle facing back towards the centre takes
    // volume away. A closed mesh with hollows relies on this; adding absolute values would count
    // too much.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        volume += calculateVolumeOfTriangle((*corners)[indices[i]], (*corners)[indices[i + 1]],
                                            (*corners)[indices[i + 2]], center, scale);
    return volume;
}

// Heron's formula on the scaled corners. The scale has to go in before the edges are measured,
// because an uneven scale stretches each edge differently. Edges 3, 4 and 5 give s = 6 and a
// product of 6 * 3 * 2 * 1 = 36, so the area is 6.
float MeshMeasures::calculateTriangleArea(const glm::vec3& point1, const glm::vec3& point2,
                                          const glm::vec3& point3, const glm::vec3& lossyScale) {
    const glm::vec3 p1 = point1 * lossyScale, p2 = point2 * lossyScale, p3 = point3 * lossyScale;
    const float a = glm::distance(p1, p2), b = glm::distance(p2, p3), c = glm::distance(p3, p1);
    const float s = (a + b + c) / 2.0f;
    // Rounding can take a degenerate triangle's product just below zero.
    const float product = s * (s - a) * (s - b) * (s - c);
    return product > 0.0f ? std::sqrt(product) : 0.0f;
}

float MeshMeasures::calculateVolumeOfTriangle(const glm::vec3& point1, const glm::vec3& point2,
                                              const glm::vec3& point3, const glm::vec3& center,
                                              const glm::vec3& lossyScale) {
    const glm::vec3 p1 = point1 * lossyScale - center;
    const glm::vec3 p2 = point2 * lossyScale - center;
    const glm::vec3 p3 = point3 * lossyScale - center;
    // A sixth of the triple product is the tetrahedron's volume. Corners one unit along x, y and z
    // from the centre, in that order, give 1/6; swapping two of them gives -1/6.
    return glm::dot(p3, glm::cross(p1, p2)) / 6.0f;
}

glm::vec3 MeshMeasures::getCenter(const std::vector<glm::vec3>& points) {
    if (points.empty()) return glm::vec3(0.0f);
    glm::vec3 sum(0.0f);
    for (const auto& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

}  // namespace sl
