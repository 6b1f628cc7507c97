// Makes a scene object move under physics: mass, velocity, forces, gravity, axis locks. Kinematic
// bodies follow their object's pose as game code writes it and push dynamic bodies out of the way (a
// pose written by code is a jump, not a motion: it lends no speed, so it pushes rather than carries);
// dynamic bodies are moved by the world, which writes their poses back after every physics step.
//
// The body takes its shape from the colliders on its object and below it (see Collider.h). Every
// setting can be changed at any time, as often as wanted.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsWorld.h"

namespace sl {

struct BodyNative;

class RigidBody : public Component {
  public:
    // Lock bits: 116 freezes all turning and vertical motion, 126 freezes everything. Bit 1 is
    // unused.
    static constexpr int kFreezeMoveX = 2;
    static constexpr int kFreezeMoveY = 4;
    static constexpr int kFreezeMoveZ = 8;
    static constexpr int kFreezeTurnX = 16;
    static constexpr int kFreezeTurnY = 32;
    static constexpr int kFreezeTurnZ = 64;
    static constexpr int kFreezeTurning = kFreezeTurnX | kFreezeTurnY | kFreezeTurnZ;
    static constexpr int kFreezeAll = kFreezeMoveX | kFreezeMoveY | kFreezeMoveZ | kFreezeTurning;

    // std::invalid_argument unless the mass is positive.
    explicit RigidBody(float mass = 1.0f);
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);

    bool kinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    bool affectedByGravity() const { return gravity_; }
    void setAffectedByGravity(bool affected);

    int locks() const { return locks_; }
    void setLocks(int bits);

    // A body left alone long enough stops being simulated until something touches or moves it.
    bool maySleep() const { return maySleep_; }
    void setMaySleep(bool maySleep);
    bool asleep() const;
    void wake();

    // Fractions of velocity lost per second, 0..1.
    void setDamping(float linear, float angular);
    float linearDamping() const { return linearDamping_; }
    float angularDamping() const { return angularDamping_; }

    // Velocities in world space (angular in radians per second). Writes go through the locks: a
    // frozen axis keeps its zero. A kinematic body reports zero and ignores writes. A deactivated
    // body comes back at rest.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& radiansPerSecond);

    // A force acting over the next physics step, through the locks; ignored while kinematic.
    void exertForce(const glm::vec3& newtons);
    // An instant change of momentum, through the locks; ignored while kinematic.
    void exertImpulse(const glm::vec3& newtonSeconds);

  protected:
    void onActivate() override;
    void onDeactivate() override;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    float mass_;
    bool kinematic_ = false;
    bool gravity_ = true;
    bool maySleep_ = true;
    int locks_ = 0;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.0f;
    // Kept while the body is not in a world, handed over when it joins one.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    BodyNative* native_ = nullptr;  // owned by the world; set while registered
    // The world's rest spell in which this body was last told to stand still (see setVelocity).
    std::uint64_t stillInRestSpell_ = 0;
};

}  // namespace sl
