// The body-part model of a character: torso, head, arms and legs as child objects with their own
// poses (for procedural animation), all sharing one material so one colour change recolours the
// whole body. Up close each part kind is drawn as one instanced batch across the crowd; once a
// character is small on screen its level-of-detail group draws it as one merged figure instead.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"

namespace sl {

struct BodyParts {
    SceneObject* model = nullptr;  // carries the torso's renderer and the shared material
    SceneObject* head = nullptr;
    SceneObject* armLeft = nullptr;  // arms and legs pivot at the shoulder and the hip
    SceneObject* armRight = nullptr;
    SceneObject* legLeft = nullptr;
    SceneObject* legRight = nullptr;
};

// Part names, for code that poses them.
inline constexpr const char* kBodyModelName = "Model";
inline constexpr const char* kBodyHeadName = "Head";
inline constexpr const char* kBodyArmLeftName = "ArmL";
inline constexpr const char* kBodyArmRightName = "ArmR";
inline constexpr const char* kBodyLegLeftName = "LegL";
inline constexpr const char* kBodyLegRightName = "LegR";

// One part of the model in its rest pose: its joint (the part object's place in the model), and
// where its mesh hangs from the joint and how large it is. The merged figure is built from these
// too, so near and far characters have the same shape.
struct BodyPartShape {
    const char* name;  // null for the torso, which sits on the model object itself
    MeshKind mesh;
    glm::vec3 joint;
    glm::vec3 meshOffset;
    glm::vec3 meshScale;
};
// Torso, head, left arm, right arm, left leg, right leg.
const std::array<BodyPartShape, 6>& bodyPartShapes();

// Builds the model as a new child of `character` (its first child when the character is empty),
// standing on the character's origin, about one unit tall, facing +z, with a blob shadow and a
// level-of-detail group.
BodyParts buildBodyModel(SceneObject& character, const glm::vec4& color);
// The parts of a model built by buildBodyModel, found by name below `model`.
BodyParts findBodyParts(SceneObject& model);

}  // namespace sl
