#include "crowd/CrowdMember.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "crowd/CrowdController.h"
#include "crowd/CrowdRoster.h"
#include "framework/AudioManager.h"
#include "framework/DelayedActions.h"
#include "framework/NameCode.h"
#include "framework/PoolManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenEngine.h"
#include "world/Enemy.h"

namespace sl {

namespace {

// Reach of a member's fighting and of a recruit's seeking.
constexpr float kReach = 1.0f;
const glm::vec4 kCrowdBlue{0.0f, 0.4f, 1.0f, 1.0f};

// The world position of the last collider within reach whose object carries `tag`.
const SceneObject* lastTaggedWithin(Scene& scene, const glm::vec3& at, const std::string& tag) {
    const SceneObject* found = nullptr;
    for (Collider* c : scene.service<PhysicsWorld>().overlapSphere(at, kReach))
        if (c->owner().tag() == tag) found = &c->owner();
    return found;
}

}  // namespace

void CrowdMember::splashIfInWater(const glm::vec3& at) {
    if (splashed_ || !isDown_ || at.y >= kWaterLevel) return;
    splashed_ = true;
    if (PoolManager::dic().find(NameCode::WaterSplash) == PoolManager::dic().end()) return;
    DelayedActions::destroyAfter(PoolManager::release(NameCode::WaterSplash, {at.x, kWaterLevel, at.z}), 0.7);
}

void CrowdMember::onCreate() {
    GroundedBody::onCreate();
    freshHp_ = hp;
}

void CrowdMember::makeFresh() {
    hp = freshHp_;
    isGray = false;
    change = false;
    onAttack = false;
    leaving = false;
    hitBoss = false;
    isDown_ = false;
    timing = 0;
    force = 0;
    pendingBossHurt_ = 0;
    owner().setTag(NameCode::CrowdMember);
    if (Collider* collider = owner().findBelow<Collider>(true)) collider->setTrigger(false);
    scene().service<TweenEngine>().killTweensOf(owner());
    owner().setLocalScale(glm::vec3(1.0f));
    if (owner().childCount() > 0)
        if (auto* look = owner().child(0).find<MeshRenderer>()) look->setColor(kCrowdBlue);
}

void CrowdMember::onFrame() {
    const glm::vec3 at = owner().position();
    splashIfInWater(at);
    if (at.y < -1) {
        AudioManager::effect(BuiltInClip::Splash);
        owner().setOwnActive(false);
        return;
    }
    if (onAttack) attack();
    if (!change && isGray && parent && parent->crowdCtrl &&
        parent->crowdCtrl->crowdState == CrowdState::Prepare)
        findCharacter();
}

void CrowdMember::attack() {
    if (const SceneObject* enemy = lastTaggedWithin(scene(), owner().position(), NameCode::Enemy))
        scene().service<TweenEngine>().moveTo(owner(), enemy->position(), 0.5f);
    else
        onAttack = false;
}

void CrowdMember::findCharacter() {
    if (const SceneObject* member = lastTaggedWithin(scene(), owner().position(), NameCode::CrowdMember))
        scene().service<TweenEngine>().moveTo(owner(), member->position(), 0.5f);
}

void CrowdMember::jump(const glm::vec3& pos, const Ease& animationCurve, float interval, float height,
                       float time) {
    auto& tweens = scene().service<TweenEngine>();
    Ref<CrowdMember> self(this);
    splashed_ = false;
    tweens.jumpTo(owner(), pos, height, 1, time).delay(interval).ease(animationCurve).onComplete([self] {
        if (!self) return;
        CrowdMember& c = *self;
        if (!c.isDown_) {
            if (c.rigidbody) c.rigidbody->setKinematic(true);
            c.onAttack = true;
            if (c.parent && c.parent->crowdCtrl) c.parent->crowdCtrl->onLife += 1;
        } else if (c.owner().ownActive()) {
            // Landed on the water: it goes under in the half second before it is gone, with a
            // splash as it breaks the surface, rather than standing on the water.
            const glm::vec3 at = c.owner().position();
            if (at.y < 0.5f)
                c.scene()
                    .service<TweenEngine>()
                    .moveTo(c.owner(), at - glm::vec3(0, 0.95f, 0), 0.5f)
                    .ease(EaseKind::InQuad);
            c.startRoutine(DelayedActions::delayToInvoke(
                [self] {
                    if (!self) return;
                    if (self->parent && self->parent->crowdCtrl) self->parent->crowdCtrl->down += 1;
                    AudioManager::effect(BuiltInClip::Splash);
                    self->owner().setOwnActive(false);
                },
                0.5f));
        }
    });
    // Members a door adds start at zero size and grow as they leave.
    tweens.scaleTo(owner(), glm::vec3(1.0f), 0.1f).delay(interval);
}

void CrowdMember::hurtBy(float y, BuiltInClip lost) {
    if (hp >= 2) {
        hp -= 1;
        return;
    }
    AudioManager::effect(lost);
    const glm::vec3 at = owner().position();
    DelayedActions::destroyAfter(PoolManager::release(NameCode::Blood_1_blue, at + glm::vec3(0, 0.5f, 0)),
                                 0.3);
    DelayedActions::destroyAfter(
        PoolManager::release(NameCode::Blood_2_blue, y != 0 ? glm::vec3(at.x, y, at.z) : at), 7.0);
    if (parent && parent->crowdCtrl) parent->crowdCtrl->killed += 1;
    owner().setOwnActive(false);
}

void CrowdMember::enlistAsRecruit(PlayerCrowd* crowd) {
    // A pooled recruit starts afresh: a converted recruit knocked off by an obstacle would come
    // back with a trigger collider and half converted.
    makeFresh();
    parent = dynamic_cast<CrowdRoster*>(crowd);
    onAttack = false;
    isGray = true;
}

void CrowdMember::onCollisionBegin(const Contact& contact) {
    SceneObject* other = contact.otherObject.get();
    if (!other) return;
    if (other->tag() == NameCode::Enemy) {
        const Enemy* enemy = other->find<Enemy>();
        if (enemy && enemy->isBoss) {
            // Hurt only if the touch lasts: the end of the contact cancels it.
            Ref<CrowdMember> self(this);
            pendingBossHurt_ = startRoutine(DelayedActions::delayToInvoke(
                [self] {
                    if (self) self->hurt(0);
                },
                0.3f));
        } else {
            hurt(other->position().y);
        }
        return;
    }
    if (other->tag() == NameCode::CrowdMember && isGray) {
        change = true;
        AudioManager::effect(BuiltInClip::Recruit);
        scene().service<TweenEngine>().killTweensOf(owner());
        owner().setTag(NameCode::CrowdMember);
        if (owner().childCount() > 0)
            if (auto* look = owner().child(0).find<MeshRenderer>()) look->setColor(kCrowdBlue);
        const float joinAfter = (parent ? static_cast<float>(parent->members.size()) : 0.0f) * 0.03f + 0.3f;
        Ref<CrowdMember> self(this);
        startRoutine(DelayedActions::delayToInvoke(
            [self] {
                if (self && self->parent) self->parent->getGray(self->owner());
            },
            joinAfter));
        isGray = false;
        return;
    }
    if (other->tag() == NameCode::Obstacle) knockOff();
}

void CrowdMember::knockOff() {
    if (isDown_) return;
    try {
        Collider* collider = owner().findBelow<Collider>();
        if (!collider) throw std::runtime_error("no collider on " + owner().name());
        collider->setTrigger(true);
        scene().service<TweenEngine>().killTweensOf(owner());
        isDown_ = true;
        onAttack = false;
        // A member standing on a stone is kinematic: it falls only once the physics moves it.
        if (rigidbody) rigidbody->setKinematic(false);
    } catch (const std::exception& e) {
        Log::debug(std::string("222222") + e.what());
    }
}

void CrowdMember::onCollisionEnd(const Contact& contact) {
    const SceneObject* other = contact.otherObject.get();
    if (!other || other->tag() != NameCode::Enemy) return;
    const Enemy* enemy = other->find<Enemy>();
    if (enemy && enemy->isBoss && pendingBossHurt_) {
        stopRoutine(pendingBossHurt_);
        pendingBossHurt_ = 0;
    }
}

void CrowdMember::onTriggerBegin(const Contact& contact) {
    const SceneObject* other = contact.otherObject.get();
    if (!other) return;
    if (other->tag() == NameCode::arrow) hurtBy(0, BuiltInClip::Arrow);
    // An obstacle's sweep zone finds members that its solid shape cannot: standing members are
    // kinematic like the obstacle, and two kinematic bodies never collide.
    if (other->tag() == NameCode::Obstacle) knockOff();
}

}  // namespace sl
