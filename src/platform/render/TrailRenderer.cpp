/*
 * Keeps a queue of timed positions, oldest at the front. Each late frame drops expired points,
 * then adds, moves or fixes the newest one. Deactivation empties the queue, and the live set holds
 * the trail only while it is active.
 */
#include "platform/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/render/LiveSet.h"

namespace sl {

TrailRenderer::~TrailRenderer() {
    LiveSet<TrailRenderer>::remove(this);
}

void TrailRenderer::onActivate() {
    LiveSet<TrailRenderer>::add(this);
}

void TrailRenderer::onDeactivate() {
    LiveSet<TrailRenderer>::remove(this);
    clear();
}

void TrailRenderer::onLateFrame() {
    record(owner().position(), scene().clock().time());
}

void TrailRenderer::record(const glm::vec3& position, double now) {
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    if (!emitting) {
        // Freezes the head where it is, so resuming adds a point instead of dragging this one.
        headIsLive_ = false;
        return;
    }
    if (points_.empty()) {
        points_.push_back({position, now});
        // clear() leaves this flag as it was, so a restarted trail resets it here.
        headIsLive_ = false;
        return;
    }
    // The newest point follows the object; it is fixed once the object moved on far enough, so
    // the ribbon always reaches the object without a point every frame.
    const std::size_t anchor = headIsLive_ && points_.size() >= 2 ? points_.size() - 2 : points_.size() - 1;
    // Measured from the last fixed point: with 0.1 and steps of 0.04, the live head appears at
    // 0.04, moves to 0.08 and is fixed at 0.12.
    if (glm::distance(points_[anchor].position, position) >= minVertexDistance) {
        if (headIsLive_)
            points_.back() = {position, now};
        else
            points_.push_back({position, now});
        headIsLive_ = false;
    } else if (headIsLive_) {
        points_.back() = {position, now};
    } else if (glm::distance(points_.back().position, position) > 0.0f) {
        points_.push_back({position, now});
        headIsLive_ = true;
    }
}

float TrailRenderer::lengthFraction(std::size_t index) const {
    if (points_.size() < 2) return 0.0f;
    float total = 0.0f, fromHead = 0.0f;
    for (std::size_t i = points_.size() - 1; i > 0; --i) {
        const float d = glm::distance(points_[i].position, points_[i - 1].position);
        total += d;
        if (i > index) fromHead += d;
    }
    // Points at 0, 1 and 3 give index 1 the value 2/3; coinciding points give 0.
    return total > 0.0f ? fromHead / total : 0.0f;
}

}  // namespace sl
