// An upright pill along the object's local y axis: the shape of a character.
#pragma once

#include "platform/physics/Collider.h"

namespace sl {

class CapsuleCollider : public Collider {
  public:
    // `height` runs end to end, caps included; below 2 × radius the capsule is a ball.
    // std::invalid_argument unless the radius is positive and the height not negative.
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f);
    float radius() const { return shape().radius; }
    float height() const { return shape().height; }
    void setRadius(float radius);
    void setHeight(float height);
};

}  // namespace sl
