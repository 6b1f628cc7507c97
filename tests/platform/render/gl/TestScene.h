// A small fixed scene for the image tests: three stones in the water with fog, a blue crowd and a
// red enemy, a door frame with its label, a particle burst, and a screen UI with a panel and text.
// Everything sits at known places so single pixels can be checked.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Scene.h"

namespace sl::testscene {

inline constexpr glm::ivec2 kSize{270, 480};
// The UI panel across the top of the screen (pixels from the bottom left at kSize) and its colour.
inline constexpr glm::vec4 kPanelColor{0.12f, 0.2f, 0.42f, 1.0f};
inline constexpr glm::vec2 kPanelMin{15.0f, 405.0f}, kPanelMax{255.0f, 465.0f};
inline constexpr glm::vec4 kFogColor{0.80f, 0.89f, 0.95f, 1.0f};

// Builds the scene and steps it to a fixed game time, so the waves and the particles are always
// caught at the same moment.
void build(Scene& scene);

}  // namespace sl::testscene
