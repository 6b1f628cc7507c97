// The physics base shared by crowd members and enemies: a timed pull towards the parent, a fall
// off the platform, and standing still otherwise, applied every physics step.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace sl {

// The locks of a character that stands: it may slide on the flat but neither rises nor turns under
// physics.
inline constexpr int kStandingLocks = RigidBody::kFreezeMoveY | RigidBody::kFreezeTurning;

class GroundedBody : public Component {
  public:
    Ref<RigidBody> rigidbody;
    // Speed of the timed pull, world units per second, and its remaining seconds.
    float force = 0;
    float timing = 0;
    // The parent when the component was created: a falling object is pushed towards it.
    Ref<SceneObject> center;
    bool isDown_ = false;

    bool isDown() const { return isDown_; }
    void setIsDown(bool value) { isDown_ = value; }

  protected:
    void onCreate() override;
    void onPhysicsStep() override;
};

}  // namespace sl
