/*
 * Each entry point takes the object's driver for one property, starts a run on it and returns it
 * with its completion action emptied. Since driverOf reuses a driver it finds, a new call on the
 * same property replaces the run under way instead of adding a second one beside it. The action is
 * emptied after the start, which leaves the onComplete chained by the caller as the one this run
 * will call.
 */
#include "presentation/TweenDriverCalls.h"

namespace sl {

using D = TweenDriverBase;

namespace {

// The driver works on the very rectangle or image it was given, not just the first one it finds.
AnchorPositionTweenDriver& anchorDriver(UIRect& rect) {
    auto& d = TweenDriverCalls::driverOf<AnchorPositionTweenDriver>(rect.owner());
    // Bound before the run starts: with the field empty, rect() would search the owner and take
    // what find returns.
    if (!d._uiRect) d._uiRect = &rect;
    return d;
}

ColorTweenDriver& colorDriver(Image& image) {
    auto& d = TweenDriverCalls::driverOf<ColorTweenDriver>(image.owner());
    // The same binding for Picture(), which searches the owner only while the field is empty.
    if (!d._image) d._image = &image;
    return d;
}

}  // namespace

D& TweenDriverCalls::scaleAtSpeed(SceneObject& o, const glm::vec3& target, float duration) {
    return driverOf<ScaleTweenDriver>(o).doScale(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::moveAtSpeed(SceneObject& o, const glm::vec3& target, float duration) {
    return driverOf<PositionTweenDriver>(o).doMove(target, duration).clearCompleteAction();
}
// Shares its driver with moveAtSpeed, so a local move ends a world move still under way, and the
// other way round.
D& TweenDriverCalls::localMoveAtSpeed(SceneObject& o, const glm::vec3& target, float duration) {
    return driverOf<PositionTweenDriver>(o).doLocalMove(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::eulerAtSpeed(SceneObject& o, const glm::vec3& target, float duration) {
    return driverOf<RotationTweenDriver>(o).doEuler(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::eulerXAtSpeed(SceneObject& o, float target, float duration) {
    return driverOf<RotationTweenDriver>(o).doEulerX(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::eulerYAtSpeed(SceneObject& o, float target, float duration) {
    return driverOf<RotationTweenDriver>(o).doEulerY(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::eulerZAtSpeed(SceneObject& o, float target, float duration) {
    return driverOf<RotationTweenDriver>(o).doEulerZ(target, duration).clearCompleteAction();
}
// World and local turns, whole or on one axis, share one driver, so the latest call wins.
D& TweenDriverCalls::localEulerAtSpeed(SceneObject& o, const glm::vec3& target, float duration) {
    return driverOf<RotationTweenDriver>(o).doLocalEuler(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::localEulerXAtSpeed(SceneObject& o, float target, float duration) {
    return driverOf<RotationTweenDriver>(o).doLocalEulerX(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::localEulerYAtSpeed(SceneObject& o, float target, float duration) {
    return driverOf<RotationTweenDriver>(o).doLocalEulerY(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::localEulerZAtSpeed(SceneObject& o, float target, float duration) {
    return driverOf<RotationTweenDriver>(o).doLocalEulerZ(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::anchorMoveAtSpeed(UIRect& rect, glm::vec2 target, float duration) {
    return anchorDriver(rect).doAnchorPos(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::anchorMoveXAtSpeed(UIRect& rect, float target, float duration) {
    return anchorDriver(rect).doAnchorPosX(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::anchorMoveYAtSpeed(UIRect& rect, float target, float duration) {
    return anchorDriver(rect).doAnchorPosY(target, duration).clearCompleteAction();
}
D& TweenDriverCalls::colorAtSpeed(Image& image, const glm::vec4& target, float duration) {
    return colorDriver(image).doColor(target, duration).clearCompleteAction();
}
// Shares its driver with colorAtSpeed: a fade started halfway through a colour run keeps the red,
// green and blue reached so far.
D& TweenDriverCalls::fadeAtSpeed(Image& image, float alpha, float duration) {
    return colorDriver(image).doFade(alpha, duration).clearCompleteAction();
}

}  // namespace sl
