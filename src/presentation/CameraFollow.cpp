/*
 * Moves its object after each frame's updates to a point behind the target, along a yaw whose turn
 * is limited, with the height eased separately.
 */
#include "presentation/CameraFollow.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/core/Scene.h"

namespace sl {

namespace {

// The signed shortest turn from one angle to another, in -180 … 180.
float deltaAngle(float from, float to) {
    // From 350 to 10, fmod gives -340 and the last correction makes it 20, the short way round.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float turnTowards(float from, float to, float maxStep) {
    const float d = deltaAngle(from, to);
    return std::abs(d) <= maxStep ? from + d : from + std::copysign(maxStep, d);
}

}  // namespace

void CameraFollow::onLateFrame() {
    followStep(scene().clock().delta());
}

void CameraFollow::followStep(float dt) {
    if (!target) return;
    if (!lootAt) lootAt = target;
    SceneObject& self = owner();
    const float yaw = turnTowards(self.eulerAngles().y, target->eulerAngles().y, rotationDamping * dt);
    const float wantedHeight = target->position().y + height;
    // Clamped so that a long frame lands on the wanted height and does not overshoot it.
    const float h = glm::mix(self.position().y, wantedHeight, std::clamp(heightDamping * dt, 0.0f, 1.0f));
    glm::vec3 p =
        target->position() - distance * (quatFromEuler(glm::vec3(0.0f, yaw, 0.0f)) * glm::vec3(0, 0, 1));
    p.y = h;
    self.setPosition(p);
}

}  // namespace sl
