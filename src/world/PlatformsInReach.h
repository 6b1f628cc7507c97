// The platforms the crowd can jump to next: the level's stones and its finish that stand ahead of
// it and within its reach. The built-in player's simple choice and its planner pick among them.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/SceneObject.h"

namespace sl {

class Stone;

// How far an object reaches from its middle on the ground: half the narrower side of the bounds
// of its first collider (on it or below it), at least 0.5; `fallback` when it has none.
float footprintRadius(const SceneObject& object, float fallback);

// How far the built-in players aim from the crowd: a little inside its jump radius.
inline float aimReach(float jumpRadius) {
    return jumpRadius - 0.3f;
}

// `aim` pulled back towards `from` along the line between them, until it is within `reach`.
glm::vec2 pulledIntoReach(glm::vec2 from, glm::vec2 aim, float reach);

struct PlatformInReach {
    glm::vec2 at;                  // world x, z of its middle
    float radius;                  // how far from the middle an aim still lands on it
    const Stone* stone = nullptr;  // null for the finish
};

// The stones, then the finish, below `level` that stand at least half a unit ahead of `from` (world
// x, z) and whose landing zone comes within `reach` of it. An aim lands on a stone within
// `stoneShare` of its radius (one who keeps clear of the rim asks for less) and on the finish within
// half its own.
std::vector<PlatformInReach> platformsInReach(const SceneObject& level, glm::vec2 from, float reach,
                                              float stoneShare = 1.0f);

}  // namespace sl
