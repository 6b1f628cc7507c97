// What a component learns about the other side of a collision or trigger contact.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

namespace sl {

class Component;
class SceneObject;

struct Contact {
    Ref<Component> otherCollider;  // the other side's collider component
    Ref<SceneObject> otherObject;  // the scene object that carries it
    glm::vec3 point{0.0f};         // a contact point, world space (zero for triggers)
    glm::vec3 normal{0.0f};        // pointing from the other side towards this one
};

}  // namespace sl
