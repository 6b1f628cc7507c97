// Entry points of the game's own constant-speed tweens: each finds (or adds) the right driver on
// the object, starts it and clears its completion action, so that the caller can chain
// OnComplete for this run alone.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "presentation/TweenDrivers.h"

namespace sl {

class TweenDriverCalls {
  public:
    static TweenDriverBase& scaleAtSpeed(SceneObject& object, const glm::vec3& target, float duration);
    static TweenDriverBase& moveAtSpeed(SceneObject& object, const glm::vec3& target, float duration);
    static TweenDriverBase& localMoveAtSpeed(SceneObject& object, const glm::vec3& target, float duration);
    static TweenDriverBase& eulerAtSpeed(SceneObject& object, const glm::vec3& target, float duration);
    static TweenDriverBase& eulerXAtSpeed(SceneObject& object, float target, float duration);
    static TweenDriverBase& eulerYAtSpeed(SceneObject& object, float target, float duration);
    static TweenDriverBase& eulerZAtSpeed(SceneObject& object, float target, float duration);
    static TweenDriverBase& localEulerAtSpeed(SceneObject& object, const glm::vec3& target, float duration);
    static TweenDriverBase& localEulerXAtSpeed(SceneObject& object, float target, float duration);
    static TweenDriverBase& localEulerYAtSpeed(SceneObject& object, float target, float duration);
    static TweenDriverBase& localEulerZAtSpeed(SceneObject& object, float target, float duration);
    static TweenDriverBase& anchorMoveAtSpeed(UIRect& rect, glm::vec2 target, float duration);
    static TweenDriverBase& anchorMoveXAtSpeed(UIRect& rect, float target, float duration);
    static TweenDriverBase& anchorMoveYAtSpeed(UIRect& rect, float target, float duration);
    static TweenDriverBase& colorAtSpeed(Image& image, const glm::vec4& target, float duration);
    static TweenDriverBase& fadeAtSpeed(Image& image, float alpha, float duration);

    // The object's driver of that kind, added on first use.
    template <class Driver>
    static Driver& driverOf(SceneObject& object) {
        if (Driver* d = object.find<Driver>()) return *d;
        return object.add<Driver>();
    }
};

}  // namespace sl
