/*
 * Keeps the controller found at creation in m_Ani and forwards each operation to it unchecked, so
 * none may be called before onCreate has found one on or below the owner.
 */
#include "framework/AnimationController_Base.h"

#include "framework/NameCode.h"
#include "platform/core/SceneObject.h"

void AnimationController_Base::onCreate() {
    m_Ani = owner().findBelow<sl::AnimationController>();
}

void AnimationController_Base::SetRun(bool value) {
    m_Ani->setBool(NameCode::Ani_Run, value);
}

bool AnimationController_Base::GetAniBool(const std::string& value) {
    return m_Ani->boolValue(value);
}

void AnimationController_Base::AniCrossFade(const std::string& value, float time) {
    m_Ani->crossFadeTo(value, time);
}

void AnimationController_Base::SetTrigger(const std::string& value) {
    m_Ani->fireTrigger(value);
}
