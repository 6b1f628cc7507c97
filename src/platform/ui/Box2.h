// An axis-aligned rectangle (min and max corners), in whatever units its user works in: a UI
// rectangle's own units, or screen pixels with the origin at the bottom left.
#pragma once

#include <glm/vec2.hpp>

namespace sl {

struct Box2 {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so neighbouring boxes leave no gap between them.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Box2&) const = default;
};

}  // namespace sl
