// Pins a character's hands to two follow objects after its animation has posed it (a character
// carrying or holding on to something). Our bodies have one-piece arms pivoting at the shoulder,
// so a hand is pinned by turning its arm to point at the goal; a goal out of reach gets the arm
// pointing at it.
//
// The pass runs in the late-frame hook, after the animation controller wrote the pose: add this
// component after the controller on the character's object.
#pragma once

#include <glm/vec3.hpp>

#include "platform/anim/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class HandReach : public Component {
  public:
    // Hand goals; set by the scene author, either may be absent.
    Ref<SceneObject> leftHandFollowObj;
    Ref<SceneObject> rightHandFollowObj;
    // Its own, taken on creation.
    Ref<AnimationController> animator;
    bool isIK = true;
    // Kept for the scene author; the pass always pins at full weight.
    float weight = 1;
    // The hand goals' position weights as the last pass set them.
    float leftHandPositionWeight = 0;
    float rightHandPositionWeight = 0;

    // The inverse-kinematics pass.
    void afterAnimationPose();

    // Turns an arm about its shoulder so that it hangs towards `goal`, `share` of the way (0 … 1).
    static void pointArmAt(SceneObject& arm, const glm::vec3& goal, float share);

  protected:
    void onCreate() override;
    void onLateFrame() override;

  private:
    Ref<SceneObject> leftArm_;
    Ref<SceneObject> rightArm_;
};

}  // namespace sl
