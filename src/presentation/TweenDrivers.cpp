/*
 * Moves scale, position, rotation, anchored position and colour in a straight line to a target at
 * a constant speed. A starting call sets the countdown through beginRun, then stores the target
 * and the speed, which is the remaining distance divided by the duration. From then on the base
 * class's onFrame drives the run: it calls the driver's step with the frame time, counts down, and
 * at the end calls snap and then the completion action. Each driver holds one target and one
 * speed, so a new start simply overwrites the run in progress, whose completion is not reported.
 */
#include "presentation/TweenDrivers.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace sl {

namespace {

// Float time left over after the frame in which the run was used up: a run of 0.3 s over
// eighteen 1/60 s frames can leave a few hundred-millionths by rounding, which must not cost a
// nineteenth frame.
constexpr float kTimeSlack = 1e-5f;
// Degrees below 360 that still count as 0.
constexpr float kAngleSlack = 1e-3f;

}  // namespace

// Base ------------------------------------------------------------------------------------------

TweenDriverBase& TweenDriverBase::onComplete(std::function<void()> completeAction) {
    _onComplete = std::move(completeAction);
    return *this;
}

TweenDriverBase& TweenDriverBase::clearCompleteAction() {
    _onComplete = nullptr;
    return *this;
}

void TweenDriverBase::invokeCompleteAction() {
    // Calling an empty std::function throws, and a run without a completion action is normal.
    if (_onComplete) _onComplete();
}

// Leaves _onComplete alone: an action set for an earlier run would also fire for this one unless
// it is cleared.
void TweenDriverBase::beginRun(float duration) {
    tweenDuration = duration > 0 ? duration : 0;
    startFrame_ = scene().clock().frameCount();
}

void TweenDriverBase::onFrame() {
    if (!running() || scene().clock().frameCount() == startFrame_) return;
    const float dt = scene().clock().delta();
    // The last step takes the whole frame time and may overshoot: a 0.1 s run in 0.06 s frames has
    // 0.04 s left after the first and -0.02 s after the second, 20% too far. The snap below
    // corrects that within the same frame.
    step(dt);
    tweenDuration -= dt;
    if (tweenDuration > kTimeSlack) return;
    // Goes idle before the action is called, so the action sees running() as false, and a duration
    // it sets by starting this driver again is not overwritten here.
    tweenDuration = 0;
    snap();
    invokeCompleteAction();
}

// Scale -----------------------------------------------------------------------------------------

TweenDriverBase& ScaleTweenDriver::doScale(const glm::vec3& target, float duration) {
    beginRun(duration);
    _target = target;
    // Units per second: from scale 1 to 2 in 0.5 s the speed is 2, so a 0.1 s frame adds 0.2.
    _speed = (target - owner().localScale()) / speedSpan(duration);
    return *this;
}

void ScaleTweenDriver::step(float dt) {
    // Adds to the scale as it is now, so a change made elsewhere during the run carries through
    // until snap writes the target.
    owner().setLocalScale(owner().localScale() + _speed * dt);
}

void ScaleTweenDriver::snap() {
    owner().setLocalScale(_target);
}

// Position --------------------------------------------------------------------------------------

TweenDriverBase& PositionTweenDriver::doMove(const glm::vec3& target, float duration) {
    return start(target, duration, false);
}

TweenDriverBase& PositionTweenDriver::doLocalMove(const glm::vec3& target, float duration) {
    return start(target, duration, true);
}

TweenDriverBase& PositionTweenDriver::start(const glm::vec3& target, float duration, bool isLocal) {
    beginRun(duration);
    // Must come before Value() below, which reads the flag to choose the space the distance is
    // measured in.
    _isLocal = isLocal;
    _target = target;
    _speed = (target - Value()) / speedSpan(duration);
    return *this;
}

glm::vec3 PositionTweenDriver::Value() const {
    return _isLocal ? owner().localPosition() : owner().position();
}

void PositionTweenDriver::write(const glm::vec3& v) {
    if (_isLocal)
        owner().setLocalPosition(v);
    else
        owner().setPosition(v);
}

void PositionTweenDriver::step(float dt) {
    write(Value() + _speed * dt);
}

void PositionTweenDriver::snap() {
    write(_target);
}

// Rotation --------------------------------------------------------------------------------------

float RotationTweenDriver::wrap360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 below, while 725 gives 5.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // An angle of 0 comes back from the rotation as -0.00001 now and then: read as 359.99999 it
    // would make a run to 0 a whole turn.
    return d > 360.0f - kAngleSlack ? 0.0f : d;
}

// Takes the space as a parameter, because startAxis reads the angles before start has stored
// _isLocal for the new run.
glm::vec3 RotationTweenDriver::Value(bool isLocal) const {
    const glm::vec3 e = isLocal ? owner().localEulerAngles() : owner().eulerAngles();
    return {wrap360(e.x), wrap360(e.y), wrap360(e.z)};
}

void RotationTweenDriver::write(const glm::vec3& v) {
    if (_isLocal)
        owner().setLocalEulerAngles(v);
    else
        owner().setEulerAngles(v);
}

TweenDriverBase& RotationTweenDriver::start(const glm::vec3& target, float duration, bool isLocal) {
    beginRun(duration);
    _isLocal = isLocal;
    _target = target;
    _speed = (target - Value(isLocal)) / speedSpan(duration);
    return *this;
}

TweenDriverBase& RotationTweenDriver::startAxis(int axis, float target, float duration, bool isLocal) {
    // The other two axes get their present angles as targets and so have no speed. The snap writes
    // those angles back too, undoing any turn made on them elsewhere during the run.
    glm::vec3 t = Value(isLocal);
    t[axis] = target;
    return start(t, duration, isLocal);
}

TweenDriverBase& RotationTweenDriver::doEuler(const glm::vec3& target, float duration) {
    return start(target, duration, false);
}
TweenDriverBase& RotationTweenDriver::doEulerX(float target, float duration) {
    return startAxis(0, target, duration, false);
}
TweenDriverBase& RotationTweenDriver::doEulerY(float target, float duration) {
    return startAxis(1, target, duration, false);
}
TweenDriverBase& RotationTweenDriver::doEulerZ(float target, float duration) {
    return startAxis(2, target, duration, false);
}
TweenDriverBase& RotationTweenDriver::doLocalEuler(const glm::vec3& target, float duration) {
    return start(target, duration, true);
}
TweenDriverBase& RotationTweenDriver::doLocalEulerX(float target, float duration) {
    return startAxis(0, target, duration, true);
}
TweenDriverBase& RotationTweenDriver::doLocalEulerY(float target, float duration) {
    return startAxis(1, target, duration, true);
}
TweenDriverBase& RotationTweenDriver::doLocalEulerZ(float target, float duration) {
    return startAxis(2, target, duration, true);
}

void RotationTweenDriver::step(float dt) {
    write(Value(_isLocal) + _speed * dt);
}

void RotationTweenDriver::snap() {
    write(_target);
}

// Anchored position -----------------------------------------------------------------------------

UIRect& AnchorPositionTweenDriver::rect() {
    if (!_uiRect) _uiRect = owner().find<UIRect>();
    if (!_uiRect) throw std::logic_error("AnchorPositionTweenDriver: no UI rectangle on " + owner().name());
    return *_uiRect;
}

TweenDriverBase& AnchorPositionTweenDriver::doAnchorPos(glm::vec2 target, float duration) {
    // Read before beginRun, so that a missing rectangle throws while the driver's countdown is
    // still untouched.
    const glm::vec2 now = rect().anchoredPosition();
    beginRun(duration);
    _target = target;
    _speed = (target - now) / speedSpan(duration);
    return *this;
}

TweenDriverBase& AnchorPositionTweenDriver::doAnchorPosX(float targetX, float duration) {
    // The present y becomes part of the target, so y holds still and is written back to this value
    // at the end.
    return doAnchorPos({targetX, rect().anchoredPosition().y}, duration);
}

TweenDriverBase& AnchorPositionTweenDriver::doAnchorPosY(float targetY, float duration) {
    return doAnchorPos({rect().anchoredPosition().x, targetY}, duration);
}

void AnchorPositionTweenDriver::step(float dt) {
    rect().setAnchoredPosition(rect().anchoredPosition() + _speed * dt);
}

void AnchorPositionTweenDriver::snap() {
    rect().setAnchoredPosition(_target);
}

// Colour ----------------------------------------------------------------------------------------

Image& ColorTweenDriver::Picture() {
    if (!_image) _image = owner().find<Image>();
    if (!_image) throw std::logic_error("ColorTweenDriver: no UI image on " + owner().name());
    return *_image;
}

TweenDriverBase& ColorTweenDriver::doColor(const glm::vec4& target, float duration) {
    const glm::vec4 now = Picture().color();
    beginRun(duration);
    _target = target;
    // The run continues from this copy, not from the image, so step never reads the image's colour
    // back.
    _nowColor = now;
    _targetColor = target;
    _speed = (target - now) / speedSpan(duration);
    return *this;
}

TweenDriverBase& ColorTweenDriver::doFade(float targetFade, float duration) {
    // Keeps the image's present red, green and blue as targets; fading alpha from 1 to 0 in 0.5 s
    // gives a speed of -2 in alpha and 0 in the rest.
    glm::vec4 target = Picture().color();
    target.a = targetFade;
    return doColor(target, duration);
}

void ColorTweenDriver::step(float dt) {
    _nowColor += _speed * dt;
    Picture().setColor(_nowColor);
}

void ColorTweenDriver::snap() {
    // Reads _targetColor, not _target; doColor sets both to the same value, and changing _target
    // alone during a run has no effect here.
    Picture().setColor(_targetColor);
}

}  // namespace sl
