// One aiming gesture as a finger would make it: press in the open middle of the screen, drag a
// little each frame until the crowd's aim marker is over a world point (or stops moving, as it
// does at the edge of the jump radius), then release. Scripts and the built-in player share it.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Scene.h"
#include "platform/input/ScriptedInputSource.h"

namespace sl {

class AimDrag {
  public:
    explicit AimDrag(glm::vec2 goal) : goal_(goal) {}

    // One frame of the gesture, events pushed for this frame; true once it has released.
    bool step(Scene& scene, ScriptedInputSource& input);

  private:
    glm::vec2 goal_;  // world x, z
    glm::vec2 pointer_{0.0f};
    int frames_ = 0;
    int stuck_ = 0;
    float lastDistance_ = 1e9f;
    bool pressed_ = false;
};

}  // namespace sl
