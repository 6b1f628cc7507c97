/*
 * Kills an enemy when a crowd member runs into it, at once or after a delay if it defends the
 * finish. A death in the physics phase only sets a flag, and leaveIfDead(), called from the
 * physics-step and frame hooks, then does the deactivation; in other phases die() deactivates
 * directly.
 */
#include "world/Enemy.h"

#include "framework/AudioManager.h"
#include "framework/DelayedActions.h"
#include "framework/NameCode.h"
#include "framework/PoolManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

void Enemy::onCollisionBegin(const Contact& contact) {
    const SceneObject* other = contact.otherObject.get();
    if (!other || other->tag() != NameCode::CrowdMember || dead_) return;
    VibratorManager::trigger(0);
    if (defendsFinish_) {
        // Run on the enemy: once the first of these has killed it, the others are dropped with it.
        Ref<Enemy> self(this);
        startRoutine(DelayedActions::delayToInvoke(
            [self] {
                if (self) self->die();
            },
            0.3f));
    } else {
        die();
    }
}

void Enemy::die() {
    AudioManager::effect(BuiltInClip::EnemyDown);
    const glm::vec3 at = owner().position();
    DelayedActions::destroyAfter(
        PoolManager::release(NameCode::Blood_1_red, at + glm::vec3(0.0f, 0.5f, 0.0f)), 0.3);
    DelayedActions::destroyAfter(PoolManager::release(NameCode::Blood_2_red, at), 7.0);
    // The effects above have already been started here, so leaveIfDead() only has to deactivate
    // and must not call die() again.
    if (scene().phase() == FramePhase::Physics) {
        dead_ = true;
        return;
    }
    owner().setOwnActive(false);
}

bool Enemy::leaveIfDead() {
    if (!dead_) return false;
    dead_ = false;
    owner().setOwnActive(false);
    return true;
}

void Enemy::onPhysicsStep() {
    // An enemy that has just left skips the base class's movement for this step.
    if (leaveIfDead()) return;
    GroundedBody::onPhysicsStep();
}

void Enemy::onFrame() {
    leaveIfDead();
}

}  // namespace sl
