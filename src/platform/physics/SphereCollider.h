// A ball around its object's origin (plus the collider's centre offset).
#pragma once

#include "platform/physics/Collider.h"

namespace sl {

class SphereCollider : public Collider {
  public:
    // std::invalid_argument unless the radius is positive.
    explicit SphereCollider(float radius = 0.5f);
    float radius() const { return shape().radius; }
    void setRadius(float radius);
};

}  // namespace sl
