#include "presentation/HandReach.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/StableMath.h"
#include "platform/render/BodyModel.h"

namespace sl {

namespace {

SceneObject* findNamedBelow(SceneObject& root, const char* name) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        SceneObject& c = root.child(i);
        if (c.name() == name) return &c;
        if (SceneObject* found = findNamedBelow(c, name)) return found;
    }
    return nullptr;
}

// The least turn that takes direction `from` onto direction `to` (both unit length).
glm::quat turnBetween(const glm::vec3& from, const glm::vec3& to) {
    const float cosine = glm::clamp(glm::dot(from, to), -1.0f, 1.0f);
    glm::vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        if (cosine > 0) return glm::quat(1, 0, 0, 0);
        axis = std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        axis = glm::normalize(axis - from * glm::dot(axis, from));
        return math::angleAxis(glm::pi<float>(), axis);
    }
    return math::angleAxis(math::acos(cosine), glm::normalize(axis));
}

}  // namespace

void HandReach::onCreate() {
    animator = owner().find<AnimationController>();
    // The reach turns the arms from the clip's pose, so that pose is wanted every frame.
    if (animator) animator->poseWhenUnseen = true;
    leftArm_ = findNamedBelow(owner(), kBodyArmLeftName);
    rightArm_ = findNamedBelow(owner(), kBodyArmRightName);
    // Late-frame hooks on one object run in the order the components were added: a pass ahead of
    // the controller's would be overwritten by the pose.
    for (std::size_t i = 0; i < owner().componentCount(); ++i) {
        const Component& c = owner().component(i);
        if (&c == this) break;
        if (&c == animator.get()) return;
    }
    if (animator) Log::warn("IK", "on " + owner().name() + " it must come after the animation controller");
}

void HandReach::onLateFrame() {
    afterAnimationPose();
}

void HandReach::afterAnimationPose() {
    if (!animator || !isIK) {
        leftHandPositionWeight = 0;
        rightHandPositionWeight = 0;
        return;
    }
    leftHandPositionWeight = 1;
    rightHandPositionWeight = 1;
    if (rightHandFollowObj && rightArm_)
        pointArmAt(*rightArm_, rightHandFollowObj->position(), rightHandPositionWeight);
    if (leftHandFollowObj && leftArm_)
        pointArmAt(*leftArm_, leftHandFollowObj->position(), leftHandPositionWeight);
}

void HandReach::pointArmAt(SceneObject& arm, const glm::vec3& goal, float share) {
    const glm::vec3 toGoal = goal - arm.position();
    if (glm::length(toGoal) < 1e-6f || share <= 0) return;
    // Arms hang along their own -y from the shoulder.
    const glm::quat now = arm.rotation();
    const glm::vec3 hanging = glm::normalize(now * glm::vec3(0, -1, 0));
    const glm::quat turn = turnBetween(hanging, glm::normalize(toGoal));
    const glm::quat partial = share >= 1 ? turn : math::slerp(glm::quat(1, 0, 0, 0), turn, share);
    arm.setRotation(glm::normalize(partial * now));
}

}  // namespace sl
