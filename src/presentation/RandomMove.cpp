#include "presentation/RandomMove.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

namespace {

// Closer than this the object counts as arrived: no walk of zero length, no turn towards nowhere.
constexpr float kArrived = 1e-5f;

}  // namespace

void RandomMove::onFrame() {
    auto& tweens = scene().service<TweenEngine>();
    if (tweens.isTweening(owner()) || speed <= 0) return;
    const glm::vec3 local = owner().localPosition();
    const float d = glm::length(local);
    if (d < kArrived) return;
    // Facing away from the origin in the parent's own axes, so a turned parent turns the walk too.
    const glm::vec3 away = local / d;
    const glm::vec3 up = std::abs(away.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    owner().setLocalRotation(glm::quatLookAtLH(away, up));
    moveTween = tweens.moveTo(owner(), glm::vec3(0.0f), d / speed, Space::Local).ease(EaseKind::Linear);
}

}  // namespace sl
