#include "world/Enemy.h"

#include "framework/ExtendTools.h"
#include "framework/LPoolManager.h"
#include "framework/NameCode.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenEngine.h"

namespace {

// Everything but the layer that rays ignore.
constexpr int kDefaultRayLayers = ~(1 << NameCode::LayerIgnoreRaycast);
// A ray "of unlimited length": the physics layer caps it at its own reach anyway.
constexpr float kEndlessRay = 1e5f;

}  // namespace

void Enemy::onCollisionBegin(const sl::Contact& contact) {
    const sl::SceneObject* other = contact.otherObject.get();
    if (!other || other->tag() != NameCode::Character || dead_) return;
    VibratorManager::Trigger(0);
    if (isBoss) {
        // Run on the enemy: once the first of these has killed it, the others are dropped with it.
        sl::Ref<Enemy> self(this);
        startRoutine(ExtendTools::DelayToInvoke(
            [self] {
                if (self) self->Die();
            },
            0.3f));
    } else {
        Die();
    }
}

void Enemy::Die() {
    const glm::vec3 at = owner().position();
    ExtendTools::DestroyAfter(LPoolManager::Release(NameCode::Blood_1_red, at + glm::vec3(0.0f, 0.5f, 0.0f)),
                              0.3);
    ExtendTools::DestroyAfter(LPoolManager::Release(NameCode::Blood_2_red, at), 7.0);
    if (scene().phase() == sl::FramePhase::Physics) {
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
    if (leaveIfDead()) return;
    ObjBase::onPhysicsStep();
}

void Enemy::onFrame() {
    leaveIfDead();
}

bool Enemy::Shoot() {
    sl::SceneObject& self = owner();
    hitInfo = scene().service<sl::PhysicsWorld>().raycast(self.position(), -self.up(), kEndlessRay, true,
                                                          kDefaultRayLayers);
    return !(hitInfo && hitInfo->collider && hitInfo->collider->owner().tag() == NameCode::Land);
}
