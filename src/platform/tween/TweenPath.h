// The geometry of a path tween: a polyline through the points (a smooth path is first turned into
// `resolution` short straight pieces per segment), walked at constant speed.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/tween/TweenTypes.h"

namespace sl {

class TweenPath {
  public:
    // `points` starts with where the walk begins.
    TweenPath(const std::vector<glm::vec3>& points, PathShape shape, int resolution);

    // The point at this share (0..1) of the path's length.
    glm::vec3 at(float share) const;
    float length() const { return distances_.empty() ? 0.0f : distances_.back(); }

  private:
    std::vector<glm::vec3> corners_;
    std::vector<float> distances_;  // from the start to each corner
};

}  // namespace sl
