/*
 * Holds a rigid body's settings and passes changes on to its counterpart in the physics world.
 * Setters store mass, locks, damping and the like in fields that outlast any registration, and
 * update the native body only while one exists, so a body can be set up before it is activated.
 * Velocities differ: outside a world they wait in the pending fields, inside one the native body
 * holds them. Changes that could start motion also disturb the world and wake the body, since a
 * sleeping one would not respond.
 */
#include "platform/physics/RigidBody.h"

#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsNative.h"

namespace sl {
namespace {

// One factor per axis, 0 where frozen: locks of 4 give (1, 0, 1), so a velocity of (3, 5, 2)
// becomes (3, 0, 2).
glm::vec3 moveFactor(int locks) {
    return glm::vec3((locks & RigidBody::kFreezeMoveX) ? 0.0f : 1.0f,
                     (locks & RigidBody::kFreezeMoveY) ? 0.0f : 1.0f,
                     (locks & RigidBody::kFreezeMoveZ) ? 0.0f : 1.0f);
}

glm::vec3 turnFactor(int locks) {
    return glm::vec3((locks & RigidBody::kFreezeTurnX) ? 0.0f : 1.0f,
                     (locks & RigidBody::kFreezeTurnY) ? 0.0f : 1.0f,
                     (locks & RigidBody::kFreezeTurnZ) ? 0.0f : 1.0f);
}

void checkMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(mass > 0)) throw std::invalid_argument("rigid body: mass must be positive");
}

}  // namespace

RigidBody::RigidBody(float mass) : mass_(mass) {
    checkMass(mass);
}

RigidBody::~RigidBody() {
    // Only scene teardown gets here while registered; see Collider::~Collider.
    if (native_) world_->impl_->removeBody(native_);
}

void RigidBody::setMass(float kilograms) {
    // Checked before storing, so a refused value leaves the old mass in force.
    checkMass(kilograms);
    mass_ = kilograms;
    if (native_) world_->impl_->applyMotion(*native_);
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // A switch in either direction drops velocities still waiting for a world.
    pendingVelocity_ = pendingAngularVelocity_ = glm::vec3(0.0f);
    if (!native_) return;
    world_->impl_->applyMotion(*native_);
    // The simulation decides pairs and moving bodies when an object joins it: re-placed at the flush.
    world_->impl_->markBody(native_);
}

void RigidBody::setAffectedByGravity(bool affected) {
    gravity_ = affected;
    if (!native_) return;
    world_->impl_->applyGravity(*native_);
    // A sleeping body would otherwise hang where it is after gravity is switched on.
    if (!kinematic_) native_->rb.activate(true);
}

void RigidBody::setLocks(int bits) {
    locks_ = bits;
    // Waiting velocities passed only the old locks. What is zeroed here stays lost, even if the
    // axis is freed before activation.
    pendingVelocity_ *= moveFactor(bits);
    pendingAngularVelocity_ *= turnFactor(bits);
    if (native_) world_->impl_->applyMotion(*native_);
}

void RigidBody::setMaySleep(bool maySleep) {
    maySleep_ = maySleep;
    if (native_) world_->impl_->applyMotion(*native_);
}

bool RigidBody::asleep() const {
    return native_ && native_->rb.getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wake() {
    if (!native_ || kinematic_) return;
    world_->impl_->disturb();
    native_->rb.activate(true);
}

void RigidBody::setDamping(float linear, float angular) {
    linearDamping_ = linear;
    angularDamping_ = angular;
    if (!native_) return;
    world_->impl_->disturb();
    native_->rb.setDamping(linear, angular);
}

glm::vec3 RigidBody::velocity() const {
    if (kinematic_) return glm::vec3(0.0f);
    return native_ ? toGlm(native_->rb.getLinearVelocity()) : pendingVelocity_;
}

void RigidBody::setVelocity(const glm::vec3& velocity) {
    if (kinematic_) return;
    // The simulation's own setter ignores the locks.
    const glm::vec3 v = velocity * moveFactor(locks_);
    if (!native_) {
        pendingVelocity_ = v;
        return;
    }
    PhysicsWorld::Impl& world = *world_->impl_;
    // Tested after the locks: with locks of 4, a velocity of (0, 5, 0) counts as standing still
    // and wakes nothing.
    if (v == glm::vec3(0.0f)) {
        // A standing crowd tells every member to stand still every step. While the world rests
        // nothing moves, so once is enough: the simulation's record need not be touched again.
        if (world.atRest && stillInRestSpell_ == world.restSpell) return;
        native_->rb.setLinearVelocity(btVector3(0, 0, 0));
        if (world.atRest) stillInRestSpell_ = world.restSpell;
        return;
    }
    native_->rb.setLinearVelocity(toBt(v));
    world.disturb();
    native_->rb.activate(true);
}

glm::vec3 RigidBody::angularVelocity() const {
    if (kinematic_) return glm::vec3(0.0f);
    return native_ ? toGlm(native_->rb.getAngularVelocity()) : pendingAngularVelocity_;
}

void RigidBody::setAngularVelocity(const glm::vec3& radiansPerSecond) {
    if (kinematic_) return;
    const glm::vec3 w = radiansPerSecond * turnFactor(locks_);
    if (!native_) {
        pendingAngularVelocity_ = w;
        return;
    }
    native_->rb.setAngularVelocity(toBt(w));
    // Stopping a body's turning is no reason to wake it.
    if (w == glm::vec3(0.0f)) return;
    world_->impl_->disturb();
    native_->rb.activate(true);
}

void RigidBody::exertForce(const glm::vec3& newtons) {
    // Without a native body a force is dropped, whereas an impulse is kept as pending velocity.
    if (kinematic_ || !native_) return;
    PhysicsWorld::Impl& world = *world_->impl_;
    world.disturb();
    // The flag keeps the body from being listed twice, however many forces it receives.
    if (!native_->placed && !native_->listedForcedOutside) {
        native_->listedForcedOutside = true;
        world.forcedOutside.push_back(native_);
    }
    native_->rb.applyCentralForce(toBt(newtons));  // scaled by the locks; cleared after each step
    native_->rb.activate(true);
}

void RigidBody::exertImpulse(const glm::vec3& newtonSeconds) {
    if (kinematic_) return;
    if (!native_) {
        // Impulses add up: 6 along x on a mass of 2 adds 3 to the velocity. The mass of this
        // moment counts; a later setMass does not rescale it.
        pendingVelocity_ += newtonSeconds / mass_ * moveFactor(locks_);
        return;
    }
    world_->impl_->disturb();
    native_->rb.applyCentralImpulse(toBt(newtonSeconds));
    native_->rb.activate(true);
}

void RigidBody::onActivate() {
    // Looked up only here, so a body activated without a world stays unregistered until it is
    // activated again.
    world_ = scene().findService<PhysicsWorld>();
    if (world_) native_ = world_->impl_->addBody(*this);
}

void RigidBody::onDeactivate() {
    if (!native_) return;
    world_->impl_->removeBody(native_);
    // Cleared so that the destructor does not remove the body a second time.
    native_ = nullptr;
    pendingVelocity_ = pendingAngularVelocity_ = glm::vec3(0.0f);
}

}  // namespace sl
