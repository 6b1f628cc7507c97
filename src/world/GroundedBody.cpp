/*
 * Sets how a character's body moves in each physics step, by precedence: a timed pull, then a
 * fall, then standing still. The pull returns early, so a character marked as down starts to fall
 * only once its pull has run out.
 */
#include "world/GroundedBody.h"

#include <glm/geometric.hpp>

#include "platform/core/Scene.h"

namespace sl {

void GroundedBody::onCreate() {
    rigidbody = owner().find<RigidBody>();
    center = owner().parent();
}

namespace {

glm::vec3 unitTowards(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // Points closer than 1e-6 give a zero direction instead of a division by almost nothing.
    return length > 1e-6f ? d / length : glm::vec3(0.0f);
}

}  // namespace

void GroundedBody::onPhysicsStep() {
    if (!rigidbody) return;
    if (timing > 0) {
        timing -= scene().clock().delta();
        const SceneObject* parent = owner().parent();
        const glm::vec3 goal = parent ? parent->position() : owner().position();
        rigidbody->setVelocity(unitTowards(owner().position(), goal) * force);
        return;
    }
    if (isDown_) {
        // Falling: gravity takes over, nudged horizontally towards the first parent, every step.
        const glm::vec3 from = center ? center->position() : owner().position();
        const glm::vec3 d = unitTowards(from, owner().position());
        rigidbody->exertForce(glm::vec3(-0.5f * d.x, 0.0f, -0.5f * d.z));
        rigidbody->setAffectedByGravity(true);
        // The standing locks freeze height, so gravity could not move the body down while they
        // hold.
        rigidbody->setLocks(0);
    } else {
        rigidbody->setVelocity(glm::vec3(0.0f));
    }
    force = 0;
    timing = 0;
}

}  // namespace sl
