/*
 * Finds the animation controller once, at creation, and passes each call straight on to it. The
 * calls don't check the reference, so onCreate must have run and found a controller before any of
 * them.
 */
#include "framework/AnimationControllerBase.h"

#include "framework/NameCode.h"
#include "platform/core/SceneObject.h"

namespace sl {

void AnimationControllerBase::onCreate() {
    animator = owner().findBelow<AnimationController>();
}

void AnimationControllerBase::setRun(bool value) {
    animator->setBool(NameCode::Ani_Run, value);
}

bool AnimationControllerBase::getAnimationBool(const std::string& value) {
    return animator->boolValue(value);
}

void AnimationControllerBase::crossFadeAnimation(const std::string& value, float time) {
    animator->crossFadeTo(value, time);
}

void AnimationControllerBase::setTrigger(const std::string& value) {
    animator->fireTrigger(value);
}

}  // namespace sl
