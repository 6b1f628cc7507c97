// A virtual camera rig: while enabled (and the highest in priority among the live ones) it drives
// the main camera, following its target at an offset with damping, aiming at its look-at target,
// and handing its lens over. Disabling it leaves the camera where it is, free for other code.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Projection.h"

namespace sl {

class VirtualCamera : public Component {
  public:
    ~VirtualCamera() override;

    Ref<SceneObject> follow;
    Ref<SceneObject> lookAtTarget;
    // World-space offset from the follow target to the rig.
    glm::vec3 followOffset{0.0f, 10.0f, -10.0f};
    // Stretches the follow offset: above 1 the rig stands farther back along it, so the view widens
    // around its target while the target keeps its place on the screen.
    float distanceScale = 1.0f;
    // Added to the wanted place after the stretch: moves the view sideways off its target.
    glm::vec3 framingShift{0.0f};
    // Seconds to close most (95 %) of the gap to the wanted place, per axis; 0 snaps.
    glm::vec3 damping{1.0f};
    float fieldOfView = 60.0f;
    // The camera still clips at least Lens::kMinNearClip in front of itself in perspective.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    // Among live rigs the highest priority drives the camera; the one that became live last wins a tie.
    int priority = 10;

    Lens lens() const;
    // Whether this rig drives the main camera now.
    bool driving() const;
    // The next update jumps straight to the wanted place, without damping.
    void snapNextUpdate() { snap_ = true; }

    // The rig's step, run from its late-frame hook; public for code that moves the target late
    // and wants the camera in step within the same frame.
    void updateRig(float dt);

  protected:
    void onActivate() override;
    void onDeactivate() override;
    void onLateFrame() override;

  private:
    bool snap_ = true;
    const SceneObject* lastFollow_ = nullptr;
};

}  // namespace sl
