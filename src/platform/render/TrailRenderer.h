// A trail: the recent path of its object, kept as a history of points that age out after `time`
// seconds, drawn by the renderer as a camera-facing ribbon coloured by a gradient from the head
// (0, the newest point) to the tail (1, the oldest).
#pragma once

#include <deque>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/render/ColorGradient.h"
#include "platform/render/FloatCurve.h"

namespace sl {

class TrailRenderer : public Component {
  public:
    ~TrailRenderer() override;

    struct Point {
        glm::vec3 position;
        double born;  // game time
    };

    // Seconds a point stays.
    float time = 0.5f;
    // A new point is added once the object moved this far from the last one.
    float minVertexDistance = 0.1f;
    float width = 0.3f;
    // Multiplies `width` from head (0) to tail (1).
    FloatCurve widthOverLength{1.0f, 0.2f};
    ColorGradient colorGradient{glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    // While false the trail adds no points; the ones it has age out.
    bool emitting = true;

    void clear() { points_.clear(); }
    // Oldest first; the last point follows the object between recorded points.
    const std::deque<Point>& points() const { return points_; }
    // Where along the trail (0 head .. 1 tail) point i lies, by distance.
    float lengthFraction(std::size_t index) const;

    // Records the object's position at the given game time; run from the late-frame hook.
    void record(const glm::vec3& position, double now);

  protected:
    void onActivate() override;
    void onLateFrame() override;
    // A trail re-enabled elsewhere starts afresh instead of drawing a line across the jump.
    void onDeactivate() override;

  private:
    std::deque<Point> points_;
    bool headIsLive_ = false;  // the last point moves with the object until it is far enough
};

}  // namespace sl
