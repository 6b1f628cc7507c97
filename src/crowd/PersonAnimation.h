// Sets a boolean parameter ("Run", "win", …) on the animation controller of a person, wherever it
// sits below the person's object. A person without one is left alone.
#pragma once

#include <string>

#include "platform/anim/AnimationController.h"
#include "platform/core/SceneObject.h"

inline void setPersonBool(sl::SceneObject& person, const std::string& name, bool value) {
    if (auto* anim = person.findBelow<sl::AnimationController>(true)) anim->setBool(name, value);
}
