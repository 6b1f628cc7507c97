// The physics base shared by crowd members and enemies: a timed pull towards the parent, a fall
// off the platform, and standing still otherwise, applied every physics step.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

class ObjBase : public sl::Component {
  public:
    std::optional<sl::RayHit> hitInfo;
    sl::Ref<sl::RigidBody> rigidbody;
    // Speed of the timed pull, world units per second, and its remaining seconds.
    float force = 0;
    float timing = 0;
    // The parent when the component was created: a falling object is pushed towards it.
    sl::Ref<sl::SceneObject> center;
    bool isDown = false;

    bool IsDown() const { return isDown; }
    void IsDown(bool value) { isDown = value; }

  protected:
    void onCreate() override;
    void onPhysicsStep() override;
};
