// A virtual camera rig: while enabled it drives the main camera, following its target at an offset
// with damping. The scene's camera code reads it; game code only points it at things.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class VirtualCamera : public Component {
  public:
    Ref<SceneObject> follow;
    Ref<SceneObject> lookAtTarget;
    glm::vec3 followOffset{0.0f, 10.0f, -10.0f};
    // Seconds to close most of the gap to the wanted place; 0 snaps.
    glm::vec3 damping{1.0f};
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

}  // namespace sl
