// The smallest convex solid around a set of points, in the object's local frame. Round platforms
// use a many-sided prism from cylinderPoints(): resting bodies settle on it and fall asleep, which a
// true cylinder shape does not let them do.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace sl {

class ConvexHullCollider : public Collider {
  public:
    // std::invalid_argument with fewer than four points.
    explicit ConvexHullCollider(std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& points() const { return shape().points; }

    // The corners of an upright prism with `sides` sides around the local y axis, centred on the
    // origin: a disc `height` thick.
    static std::vector<glm::vec3> cylinderPoints(float radius, float height, int sides = 32);
};

}  // namespace sl
