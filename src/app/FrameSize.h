// Everything that lays out or projects for the screen follows the frame's size, so the picture, the
// UI and the pointer agree after a resize.
#pragma once

#include <glm/vec2.hpp>

namespace sl {

class Scene;
class SdlInputSource;

void followFrameSize(Scene& scene, SdlInputSource* input, glm::ivec2 size);

}  // namespace sl
