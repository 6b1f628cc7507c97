#include "presentation/BaseRotation.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/core/StableMath.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

void BaseRotation::onFirstFrame() {
    switch (direction) {
        case DirectionEnum::X:
            vDir = {-1, 0, 0};
            break;
        case DirectionEnum::Y:
            vDir = {0, 1, 0};
            break;
        case DirectionEnum::Z:
            vDir = {0, 0, 1};
            break;
    }
    posY = owner().position().y;
}

void BaseRotation::onPhysicsStep() {
    if (stop) return;
    // A physics step lasts one fixed step of game time however long the frame was, so the spin
    // keeps `speed` degrees per second at any frame rate (and halts with the game when paused).
    const float degrees = speed * scene().clock().fixedStep();
    owner().setLocalRotation(owner().localRotation() * math::angleAxis(glm::radians(degrees), vDir));
}

Routine BaseRotation::moneyMove() {
    constexpr float kLeg = 0.9f;
    // Waiting a leg's own length resumes in the frame its tween ends, before the tweens advance:
    // the next leg takes over from the end of this one without a still frame. The object then still
    // stands where the frame before left it, so later legs rise from the bottom of the bob, not from
    // just above it.
    float from = owner().position().y;
    for (;;) {
        auto& tweens = scene().service<TweenEngine>();
        tweens.moveAxisTo(owner(), Axis::Y, from + offest, kLeg).ease(EaseKind::OutCubic);
        co_await seconds(kLeg);
        tweens.moveAxisTo(owner(), Axis::Y, posY, kLeg).ease(EaseKind::InCubic);
        co_await seconds(kLeg);
        from = posY;
    }
}

}  // namespace sl
