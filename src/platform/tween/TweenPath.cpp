/*
 * Builds a polyline once, in the constructor, with the running length up to each corner, so a
 * lookup is just a binary search and a straight blend. Both arrays keep the same size and order,
 * since a distance's index is also its corner's.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace sl {
namespace {

// Catmull-Rom cubic: gives p1 at u = 0 and p2 at u = 1, while p0 and p3 only shape the bend.
glm::vec3 throughPoints(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                        float u) {
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace

TweenPath::TweenPath(const std::vector<glm::vec3>& points, PathShape shape, int resolution) {
    if (points.empty()) return;
    if (shape == PathShape::Straight || points.size() < 3) {
        corners_ = points;
    } else {
        const int pieces = std::max(1, resolution);
        const std::size_t n = points.size();
        corners_.reserve((n - 1) * static_cast<std::size_t>(pieces) + 1);
        corners_.push_back(points[0]);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // The ends are repeated so the curve starts and stops exactly on the first and last points.
            const glm::vec3& p0 = points[i == 0 ? 0 : i - 1];
            const glm::vec3& p3 = points[i + 2 < n ? i + 2 : n - 1];
            // Starts at 1 because the previous segment already added its end; 3 points with 10
            // pieces give 21 corners.
            for (int k = 1; k <= pieces; ++k)
                corners_.push_back(
                    throughPoints(p0, points[i], points[i + 1], p3, static_cast<float>(k) / pieces));
        }
    }
    distances_.reserve(corners_.size());
    distances_.push_back(0);
    for (std::size_t i = 1; i < corners_.size(); ++i)
        distances_.push_back(distances_.back() + glm::distance(corners_[i - 1], corners_[i]));
}

glm::vec3 TweenPath::at(float share) const {
    if (corners_.empty()) return glm::vec3(0.0f);
    const float total = length();
    if (total <= 0 || share <= 0) return corners_.front();
    if (share >= 1) return corners_.back();
    const float d = share * total;
    // Here 0 <= d < total, so the first larger distance exists and is never index 0. With
    // distances 0, 3, 7 and share 0.5, d is 3.5, i is 2 and u is 0.125.
    const auto next = std::upper_bound(distances_.begin(), distances_.end(), d);
    const std::size_t i = static_cast<std::size_t>(next - distances_.begin());
    const float span = distances_[i] - distances_[i - 1];
    const float u = span > 0 ? (d - distances_[i - 1]) / span : 0.0f;
    return corners_[i - 1] + (corners_[i] - corners_[i - 1]) * u;
}

}  // namespace sl
