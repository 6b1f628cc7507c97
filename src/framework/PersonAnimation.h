// Sets a boolean parameter ("Run", "win", …) on the animation controller of a person, wherever it
// sits below the person's object. A person without one is left alone.
#pragma once

#include <string>

#include "platform/anim/AnimationController.h"
#include "platform/core/SceneObject.h"

namespace sl {

inline void setPersonBool(SceneObject& person, const std::string& name, bool value) {
    if (auto* anim = person.findBelow<AnimationController>(true)) anim->setBool(name, value);
}

}  // namespace sl
