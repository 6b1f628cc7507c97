/*
 * Moves one property per driver at constant speed, with the timing kept in the base class and the
 * property access in the derived ones. A start method calls BeginRun and works out a per-second
 * speed from the property's present value to the target. From the next frame on, onFrame calls
 * Step with the frame time until the duration is used up, then Snap to land exactly on the target,
 * then the completion action. Each driver holds a single target and speed, so a new start drops
 * the rest of the old run and goes on from where the property stands.
 */
#include "presentation/VexoTweenDrivers.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace {

// Float time left over after the frame in which the run was used up: a run of 0.3 s over
// eighteen 1/60 s frames can leave a few hundred-millionths by rounding, which must not cost a
// nineteenth frame.
constexpr float kTimeSlack = 1e-5f;
// Degrees below 360 that still count as 0.
constexpr float kAngleSlack = 1e-3f;

}  // namespace

// Base ------------------------------------------------------------------------------------------

VexoTweenDriverBase& VexoTweenDriverBase::OnComplete(std::function<void()> completeAction) {
    // Replaces any earlier action. BeginRun does not touch it, so an action left set runs again at
    // the end of the next run unless it is replaced or cleared.
    _onComplete = std::move(completeAction);
    return *this;
}

VexoTweenDriverBase& VexoTweenDriverBase::ClearCompleteAction() {
    _onComplete = nullptr;
    return *this;
}

void VexoTweenDriverBase::InvokeCompleteAction() {
    // Calling an empty std::function throws, so a driver without an action needs this test.
    if (_onComplete) _onComplete();
}

void VexoTweenDriverBase::BeginRun(float duration) {
    tweenDuration = duration > 0 ? duration : 0;
    // Keeps Running() true for a run of no length, whose tweenDuration is 0 from the start;
    // without it onFrame would return early and never snap.
    snapDue_ = duration <= 0;
    startFrame_ = scene().clock().frameCount();
}

// A run of 0.5 s with frames of 0.2 s leaves 0.3, 0.1 and then -0.1: the third step overshoots,
// and Snap corrects it in the same frame.
void VexoTweenDriverBase::onFrame() {
    if (!Running() || scene().clock().frameCount() == startFrame_) return;
    const float dt = scene().clock().delta();
    // A run of no length skips the step, as its speed was worked out for a whole second, and goes
    // straight to the snap.
    if (tweenDuration > 0) Step(dt);
    tweenDuration -= dt;
    if (tweenDuration > kTimeSlack) return;
    // The run's state is cleared before the action is called, so the action may start a new run on
    // this same driver without having it wiped afterwards.
    snapDue_ = false;
    tweenDuration = 0;
    Snap();
    InvokeCompleteAction();
}

// Scale -----------------------------------------------------------------------------------------

VexoTweenDriverBase& VexoTweenScaleDriver::DoScale(const glm::vec3& target, float duration) {
    BeginRun(duration);
    _target = target;
    // From scale 1 to 3 over 0.5 s the speed is 4 per second.
    _speed = (target - owner().localScale()) / SpeedSpan(duration);
    return *this;
}

void VexoTweenScaleDriver::Step(float dt) {
    // Adds to the scale as it is now, so a change made by other code during the run shifts the
    // path, but the snap still ends on the target.
    owner().setLocalScale(owner().localScale() + _speed * dt);
}

void VexoTweenScaleDriver::Snap() {
    owner().setLocalScale(_target);
}

// Position --------------------------------------------------------------------------------------

VexoTweenDriverBase& VexoTweenPositionDriver::DoMove(const glm::vec3& target, float duration) {
    return Start(target, duration, false);
}

VexoTweenDriverBase& VexoTweenPositionDriver::DoLocalMove(const glm::vec3& target, float duration) {
    return Start(target, duration, true);
}

VexoTweenDriverBase& VexoTweenPositionDriver::Start(const glm::vec3& target, float duration, bool isLocal) {
    BeginRun(duration);
    // Must be set before Value() is called below, which reads it to choose between local and world
    // position.
    _isLocal = isLocal;
    _target = target;
    _speed = (target - Value()) / SpeedSpan(duration);
    return *this;
}

glm::vec3 VexoTweenPositionDriver::Value() const {
    return _isLocal ? owner().localPosition() : owner().position();
}

void VexoTweenPositionDriver::Write(const glm::vec3& v) {
    if (_isLocal)
        owner().setLocalPosition(v);
    else
        owner().setPosition(v);
}

void VexoTweenPositionDriver::Step(float dt) {
    Write(Value() + _speed * dt);
}

void VexoTweenPositionDriver::Snap() {
    Write(_target);
}

// Rotation --------------------------------------------------------------------------------------

float VexoTweenRotationDriver::Wrap360(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 below, while 725 gives 5.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // An angle of 0 comes back from the rotation as -0.00001 now and then: read as 359.99999 it
    // would make a run to 0 a whole turn.
    return d > 360.0f - kAngleSlack ? 0.0f : d;
}

// Takes the space as a parameter because StartAxis reads the angles before Start has set _isLocal
// for the new run.
glm::vec3 VexoTweenRotationDriver::Value(bool isLocal) const {
    const glm::vec3 e = isLocal ? owner().localEulerAngles() : owner().eulerAngles();
    return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
}

void VexoTweenRotationDriver::Write(const glm::vec3& v) {
    if (_isLocal)
        owner().setLocalEulerAngles(v);
    else
        owner().setEulerAngles(v);
}

VexoTweenDriverBase& VexoTweenRotationDriver::Start(const glm::vec3& target, float duration, bool isLocal) {
    BeginRun(duration);
    _isLocal = isLocal;
    _target = target;
    // The target is not wrapped, so the caller can choose the way round: from 350, a target of 370
    // turns 20 degrees up.
    _speed = (target - Value(isLocal)) / SpeedSpan(duration);
    return *this;
}

VexoTweenDriverBase& VexoTweenRotationDriver::StartAxis(int axis, float target, float duration,
                                                        bool isLocal) {
    // The other two axes get their present angles as targets and so a speed of 0. With angles (10,
    // 20, 30), axis 1 and target 90, the run goes to (10, 90, 30).
    glm::vec3 t = Value(isLocal);
    t[axis] = target;
    return Start(t, duration, isLocal);
}

VexoTweenDriverBase& VexoTweenRotationDriver::DoEuler(const glm::vec3& target, float duration) {
    return Start(target, duration, false);
}
VexoTweenDriverBase& VexoTweenRotationDriver::DoEulerX(float target, float duration) {
    return StartAxis(0, target, duration, false);
}
VexoTweenDriverBase& VexoTweenRotationDriver::DoEulerY(float target, float duration) {
    return StartAxis(1, target, duration, false);
}
VexoTweenDriverBase& VexoTweenRotationDriver::DoEulerZ(float target, float duration) {
    return StartAxis(2, target, duration, false);
}
VexoTweenDriverBase& VexoTweenRotationDriver::DoLocalEuler(const glm::vec3& target, float duration) {
    return Start(target, duration, true);
}
VexoTweenDriverBase& VexoTweenRotationDriver::DoLocalEulerX(float target, float duration) {
    return StartAxis(0, target, duration, true);
}
VexoTweenDriverBase& VexoTweenRotationDriver::DoLocalEulerY(float target, float duration) {
    return StartAxis(1, target, duration, true);
}
VexoTweenDriverBase& VexoTweenRotationDriver::DoLocalEulerZ(float target, float duration) {
    return StartAxis(2, target, duration, true);
}

void VexoTweenRotationDriver::Step(float dt) {
    // The angles are read back wrapped each frame, so a run can pass through 0: 5 less 10 is
    // written as -5, read next as 355, and goes on down.
    Write(Value(_isLocal) + _speed * dt);
}

void VexoTweenRotationDriver::Snap() {
    Write(_target);
}

// Anchored position -----------------------------------------------------------------------------

sl::UIRect& VexoTweenAnchorPosDriver::Rect() {
    // Searches again whenever the kept reference is empty; an object without a rectangle makes
    // every use throw.
    if (!_uiRect) _uiRect = owner().find<sl::UIRect>();
    if (!_uiRect) throw std::logic_error("VexoTweenAnchorPosDriver: no UI rectangle on " + owner().name());
    return *_uiRect;
}

VexoTweenDriverBase& VexoTweenAnchorPosDriver::DoAnchorPos(glm::vec2 target, float duration) {
    // Read before BeginRun, so a missing rectangle throws while the driver's run state is still
    // untouched.
    const glm::vec2 now = Rect().anchoredPosition();
    BeginRun(duration);
    _target = target;
    _speed = (target - now) / SpeedSpan(duration);
    return *this;
}

VexoTweenDriverBase& VexoTweenAnchorPosDriver::DoAnchorPosX(float targetX, float duration) {
    // The present y becomes part of the target, so starting an x run during a y run stops y where
    // it is.
    return DoAnchorPos({targetX, Rect().anchoredPosition().y}, duration);
}

VexoTweenDriverBase& VexoTweenAnchorPosDriver::DoAnchorPosY(float targetY, float duration) {
    return DoAnchorPos({Rect().anchoredPosition().x, targetY}, duration);
}

void VexoTweenAnchorPosDriver::Step(float dt) {
    Rect().setAnchoredPosition(Rect().anchoredPosition() + _speed * dt);
}

void VexoTweenAnchorPosDriver::Snap() {
    Rect().setAnchoredPosition(_target);
}

// Colour ----------------------------------------------------------------------------------------

sl::Image& VexoTweenColorDriver::Picture() {
    if (!_image) _image = owner().find<sl::Image>();
    if (!_image) throw std::logic_error("VexoTweenColorDriver: no UI image on " + owner().name());
    return *_image;
}

VexoTweenDriverBase& VexoTweenColorDriver::DoColor(const glm::vec4& target, float duration) {
    // Read first for the same reason as the anchored position: a missing image throws before a run
    // begins.
    const glm::vec4 now = Picture().color();
    BeginRun(duration);
    _target = target;
    _nowColor = now;
    _targetColor = target;
    _speed = (target - now) / SpeedSpan(duration);
    return *this;
}

VexoTweenDriverBase& VexoTweenColorDriver::DoFade(float targetFade, float duration) {
    // Red, green and blue are held at their present values, so a fade started during a colour run
    // stops the colour change there.
    glm::vec4 target = Picture().color();
    target.a = targetFade;
    return DoColor(target, duration);
}

void VexoTweenColorDriver::Step(float dt) {
    // The sum is carried on in _nowColor and not read back from the image, unlike the other
    // drivers' steps.
    _nowColor += _speed * dt;
    Picture().setColor(_nowColor);
}

void VexoTweenColorDriver::Snap() {
    // The end colour comes from _targetColor, so changing _target alone during a run does not move
    // the end.
    Picture().setColor(_targetColor);
}
