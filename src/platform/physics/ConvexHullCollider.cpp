/*
 * Packs a point list into the shape record the base collider is constructed from, and computes
 * prism corners that can serve as such a list.
 */
#include "platform/physics/ConvexHullCollider.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/StableMath.h"

namespace sl {
namespace {

ColliderShape hull(std::vector<glm::vec3> points) {
    // Four points are the fewest that can enclose a volume.
    if (points.size() < 4) throw std::invalid_argument("convex hull collider: needs at least four points");
    ColliderShape s;
    s.kind = ColliderShape::Kind::ConvexHull;
    s.points = std::move(points);
    return s;
}

}  // namespace

ConvexHullCollider::ConvexHullCollider(std::vector<glm::vec3> points) : Collider(hull(std::move(points))) {}

std::vector<glm::vec3> ConvexHullCollider::cylinderPoints(float radius, float height, int sides) {
    // Negated comparisons, so that NaN is refused too.
    if (!(radius > 0) || !(height > 0) || sides < 3)
        throw std::invalid_argument("cylinder points: radius and height must be positive, sides at least 3");
    std::vector<glm::vec3> out;
    out.reserve(static_cast<std::size_t>(sides) * 2);
    const float half = 0.5f * height;
    for (int i = 0; i < sides; ++i) {
        // Four sides give 0, 90, 180 and 270 degrees; a full turn would repeat the first corner.
        const float a = 6.28318530718f * static_cast<float>(i) / static_cast<float>(sides);
        // The game's own sine and cosine give the same bits on every edition.
        const float x = radius * math::cos(a), z = radius * math::sin(a);
        out.emplace_back(x, -half, z);
        out.emplace_back(x, half, z);
    }
    return out;
}

}  // namespace sl
