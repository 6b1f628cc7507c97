// Walks its object at a steady speed to its parent's origin, facing away from it as it goes.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace sl {

class RandomMove : public Component {
  public:
    // Units per second.
    float speed = 0.5f;
    Tween moveTween;

    // Where a walk would go; every walk goes to the origin for now.
    glm::vec3 getRandomPos() const { return glm::vec3(0.0f); }

  protected:
    void onFrame() override;
};

}  // namespace sl
