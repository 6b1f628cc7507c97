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
#include "presentation/VexoTweenDrivers.h"

// Holds no data of its own: the state of a tween lives in the driver component on the object, and
// every member here is static. The returned reference points at that component, so it must not be
// used after the object or the driver is destroyed.
class VexoTweenExtension {
  public:
    static VexoTweenDriverBase& VexoTweenDoScale(sl::SceneObject& object, const glm::vec3& target,
                                                 float duration);
    static VexoTweenDriverBase& VexoTweenDoMove(sl::SceneObject& object, const glm::vec3& target,
                                                float duration);
    static VexoTweenDriverBase& VexoTweenDoLocalMove(sl::SceneObject& object, const glm::vec3& target,
                                                     float duration);
    static VexoTweenDriverBase& VexoTweenDoEuler(sl::SceneObject& object, const glm::vec3& target,
                                                 float duration);
    // A single-axis target is one float handed to the driver's own call for that axis, on the same
    // driver that the full-vector form uses.
    static VexoTweenDriverBase& VexoTweenDoEulerX(sl::SceneObject& object, float target, float duration);
    static VexoTweenDriverBase& VexoTweenDoEulerY(sl::SceneObject& object, float target, float duration);
    static VexoTweenDriverBase& VexoTweenDoEulerZ(sl::SceneObject& object, float target, float duration);
    static VexoTweenDriverBase& VexoTweenDoLocalEuler(sl::SceneObject& object, const glm::vec3& target,
                                                      float duration);
    static VexoTweenDriverBase& VexoTweenDoLocalEulerX(sl::SceneObject& object, float target, float duration);
    static VexoTweenDriverBase& VexoTweenDoLocalEulerY(sl::SceneObject& object, float target, float duration);
    static VexoTweenDriverBase& VexoTweenDoLocalEulerZ(sl::SceneObject& object, float target, float duration);
    // Takes the rectangle rather than its object, because the driver has to be given that
    // component; the object is reached through rect.owner().
    static VexoTweenDriverBase& VexoTweenDoAnchorMove(sl::UIRect& rect, glm::vec2 target, float duration);
    static VexoTweenDriverBase& VexoTweenDoAnchorMoveX(sl::UIRect& rect, float target, float duration);
    static VexoTweenDriverBase& VexoTweenDoAnchorMoveY(sl::UIRect& rect, float target, float duration);
    static VexoTweenDriverBase& VexoTweenDoColor(sl::Image& image, const glm::vec4& target, float duration);
    static VexoTweenDriverBase& VexoTweenDoFade(sl::Image& image, float alpha, float duration);

    // The object's driver of that kind, added on first use.
    template <class Driver>
    static Driver& DriverOf(sl::SceneObject& object) {
        // The lookup goes by driver type alone: VexoTweenDoMove on a fresh object adds a
        // VexoTweenPositionDriver, and a later VexoTweenDoLocalMove finds that same one. Without
        // this search each call would add another driver to the object.
        if (Driver* d = object.find<Driver>()) return *d;
        return object.add<Driver>();
    }
};
