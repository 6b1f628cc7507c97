// A box centred on its object's origin (plus the collider's centre offset), turned with the object.
#pragma once

#include "platform/physics/Collider.h"

namespace sl {

class BoxCollider : public Collider {
  public:
    // Full edge lengths; std::invalid_argument unless every one is positive.
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f));
    glm::vec3 size() const { return shape().halfExtents * 2.0f; }
    void setSize(const glm::vec3& size);
};

}  // namespace sl
