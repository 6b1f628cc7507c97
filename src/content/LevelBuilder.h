// Turns a checked level file into a level template: the crowd with its controller and aim marker,
// the stones, doors, obstacles, the finish and the water, in exactly the hierarchy the game's
// components rely on (ring holders as children 0 and 1, slot markers after them, …).
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "levels/LevelDefinition.h"
#include "platform/core/Template.h"

namespace sl {

Template buildLevelTemplate(const LevelDefinition& level);

// `count` places spread evenly over a disc of `radius`, centre first (offsets in x and z).
std::vector<glm::vec3> layoutPlaces(int count, float radius);

}  // namespace sl
