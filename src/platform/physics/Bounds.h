// An axis-aligned box in world space: what a collider covers, for coarse tests and for finding the
// point of a collider nearest to something (a door measures how far a character is from it).
#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace sl {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    bool contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // The point of the box nearest to p: p itself when it is inside.
    glm::vec3 closestPoint(const glm::vec3& p) const { return glm::clamp(p, min, max); }
};

}  // namespace sl
