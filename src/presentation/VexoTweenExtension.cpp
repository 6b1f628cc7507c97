/*
 * Starts tweens by handing each call to a driver component that lives on the animated object. A
 * call fetches the driver through DriverOf, starts the run on it, drops its completion action and
 * returns it as the base type. The order matters: the drop comes before the caller gets the
 * reference, so an OnComplete chained on the result stays, while one left on the reused driver by
 * an earlier run is gone. Rectangles and images go through two helpers that also fill in the
 * component to animate.
 */
#include "presentation/VexoTweenExtension.h"

using D = VexoTweenDriverBase;

namespace {

// The driver works on the very rectangle or image it was given, not just the first one it finds.
VexoTweenAnchorPosDriver& anchorDriver(sl::UIRect& rect) {
    auto& d = VexoTweenExtension::DriverOf<VexoTweenAnchorPosDriver>(rect.owner());
    // Filled only while empty: a driver that already holds a rectangle keeps it on later calls.
    if (!d._uiRect) d._uiRect = &rect;
    return d;
}

VexoTweenColorDriver& colorDriver(sl::Image& image) {
    auto& d = VexoTweenExtension::DriverOf<VexoTweenColorDriver>(image.owner());
    // Set before the helper returns, because the caller starts DoColor or DoFade on this driver
    // straight away.
    if (!d._image) d._image = &image;
    return d;
}

}  // namespace

D& VexoTweenExtension::VexoTweenDoScale(sl::SceneObject& o, const glm::vec3& target, float duration) {
    return DriverOf<VexoTweenScaleDriver>(o).DoScale(target, duration).ClearCompleteAction();
}
// World and local moves ask for the same driver type, so on one object they share a component, and
// starting either drops the completion action set for the other.
D& VexoTweenExtension::VexoTweenDoMove(sl::SceneObject& o, const glm::vec3& target, float duration) {
    return DriverOf<VexoTweenPositionDriver>(o).DoMove(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoLocalMove(sl::SceneObject& o, const glm::vec3& target, float duration) {
    return DriverOf<VexoTweenPositionDriver>(o).DoLocalMove(target, duration).ClearCompleteAction();
}
// The two full turns and the six single-axis ones below all use the object's
// VexoTweenRotationDriver; a z turn started during an x turn gets the component the x turn runs
// on.
D& VexoTweenExtension::VexoTweenDoEuler(sl::SceneObject& o, const glm::vec3& target, float duration) {
    return DriverOf<VexoTweenRotationDriver>(o).DoEuler(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoEulerX(sl::SceneObject& o, float target, float duration) {
    return DriverOf<VexoTweenRotationDriver>(o).DoEulerX(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoEulerY(sl::SceneObject& o, float target, float duration) {
    return DriverOf<VexoTweenRotationDriver>(o).DoEulerY(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoEulerZ(sl::SceneObject& o, float target, float duration) {
    return DriverOf<VexoTweenRotationDriver>(o).DoEulerZ(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoLocalEuler(sl::SceneObject& o, const glm::vec3& target, float duration) {
    return DriverOf<VexoTweenRotationDriver>(o).DoLocalEuler(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoLocalEulerX(sl::SceneObject& o, float target, float duration) {
    return DriverOf<VexoTweenRotationDriver>(o).DoLocalEulerX(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoLocalEulerY(sl::SceneObject& o, float target, float duration) {
    return DriverOf<VexoTweenRotationDriver>(o).DoLocalEulerY(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoLocalEulerZ(sl::SceneObject& o, float target, float duration) {
    return DriverOf<VexoTweenRotationDriver>(o).DoLocalEulerZ(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoAnchorMove(sl::UIRect& rect, glm::vec2 target, float duration) {
    return anchorDriver(rect).DoAnchorPos(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoAnchorMoveX(sl::UIRect& rect, float target, float duration) {
    return anchorDriver(rect).DoAnchorPosX(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoAnchorMoveY(sl::UIRect& rect, float target, float duration) {
    return anchorDriver(rect).DoAnchorPosY(target, duration).ClearCompleteAction();
}
D& VexoTweenExtension::VexoTweenDoColor(sl::Image& image, const glm::vec4& target, float duration) {
    return colorDriver(image).DoColor(target, duration).ClearCompleteAction();
}
// Shares the image's driver with VexoTweenDoColor, so starting a fade also drops the completion
// action of a colour run.
D& VexoTweenExtension::VexoTweenDoFade(sl::Image& image, float alpha, float duration) {
    return colorDriver(image).DoFade(alpha, duration).ClearCompleteAction();
}
