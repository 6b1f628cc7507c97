/*
 * Runs a crowd member from recruit to casualty. A grey recruit moves towards a member in reach
 * while the crowd prepares; touching one converts it and, after a delay, hands it to `parent`. A
 * jump ends in a landing, which starts the fighting, or in a fall if an obstacle was hit.
 * Landings, falls and deaths each raise their own counter on the parent's `crowdCtrl`, and delayed
 * callbacks hold a `Ref` that they test, since the member may be gone by then.
 */
#include "crowd/Character.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "crowd/CrowdCtrl.h"
#include "crowd/PeopleCtrl.h"
#include "framework/ExtendTools.h"
#include "framework/LPoolManager.h"
#include "framework/NameCode.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenEngine.h"
#include "world/Enemy.h"

namespace {

// Reach of a member's fighting and of a recruit's seeking.
constexpr float kReach = 1.0f;

// The world position of the last collider within reach whose object carries `tag`.
const sl::SceneObject* lastTaggedWithin(sl::Scene& scene, const glm::vec3& at, const std::string& tag) {
    // Each match overwrites the one before, so the result depends on the overlap order and is not
    // necessarily the nearest.
    const sl::SceneObject* found = nullptr;
    for (sl::Collider* c : scene.service<sl::PhysicsWorld>().overlapSphere(at, kReach))
        if (c->owner().tag() == tag) found = &c->owner();
    return found;
}

}  // namespace

void Character::onFrame() {
    if (owner().position().y < -1) {
        owner().setOwnActive(false);
        return;
    }
    if (onAttack) Attack();
    if (!change && isGray && parent && parent->crowdCtrl &&
        parent->crowdCtrl->crowdState == CrowdState::Prepare)
        FindCharacter();
}

// Runs each frame while `onAttack` is set, aiming at the enemy's current position. The first frame
// with no enemy in reach ends the fight, and only a new landing in `Jump` starts another.
void Character::Attack() {
    if (const sl::SceneObject* enemy = lastTaggedWithin(scene(), owner().position(), NameCode::Enemy))
        scene().service<sl::TweenEngine>().moveTo(owner(), enemy->position(), 0.5f);
    else
        onAttack = false;
}

void Character::FindCharacter() {
    if (const sl::SceneObject* member = lastTaggedWithin(scene(), owner().position(), NameCode::Character))
        scene().service<sl::TweenEngine>().moveTo(owner(), member->position(), 0.5f);
}

void Character::Jump(const glm::vec3& pos, const sl::Ease& animationCurve, float interval, float hight,
                     float time) {
    auto& tweens = scene().service<sl::TweenEngine>();
    sl::Ref<Character> self(this);
    // The callback comes after the delay and the hop together: an interval of 0.2 and a time of
    // 0.6 land 0.8 seconds after the call.
    tweens.jumpTo(owner(), pos, hight, 1, time).delay(interval).ease(animationCurve).onComplete([self] {
        if (!self) return;
        Character& c = *self;
        if (!c.isDown) {
            if (c.rigidbody) c.rigidbody->setKinematic(true);
            c.onAttack = true;
            if (c.parent && c.parent->crowdCtrl) c.parent->crowdCtrl->onLife += 1;
        } else if (c.owner().ownActive()) {
            c.startRoutine(ExtendTools::DelayToInvoke(
                [self] {
                    if (!self) return;
                    if (self->parent && self->parent->crowdCtrl) self->parent->crowdCtrl->down += 1;
                    self->owner().setOwnActive(false);
                },
                0.5f));
        }
    });
    // Members a door adds start at zero size and grow as they leave.
    tweens.scaleTo(owner(), glm::vec3(1.0f), 0.1f).delay(interval);
}

void Character::Hurt(float y) {
    // The last point is never subtracted: with hp 3 two hits leave 1 and the third kills, and with
    // the default of 1 the first hit does.
    if (hp >= 2) {
        hp -= 1;
        return;
    }
    const glm::vec3 at = owner().position();
    ExtendTools::DestroyAfter(LPoolManager::Release(NameCode::Blood_1_blue, at + glm::vec3(0, 0.5f, 0)), 0.3);
    ExtendTools::DestroyAfter(
        LPoolManager::Release(NameCode::Blood_2_blue, y != 0 ? glm::vec3(at.x, y, at.z) : at), 7.0);
    if (parent && parent->crowdCtrl) parent->crowdCtrl->killed += 1;
    owner().setOwnActive(false);
}

void Character::onCollisionBegin(const sl::Contact& contact) {
    sl::SceneObject* other = contact.otherObject.get();
    if (!other) return;
    if (other->tag() == NameCode::Enemy) {
        const Enemy* enemy = other->find<Enemy>();
        if (enemy && enemy->isBoss) {
            // Hurt only if the touch lasts: the end of the contact cancels it.
            sl::Ref<Character> self(this);
            // The id is kept so that `onCollisionEnd` can stop this routine within its 0.3
            // seconds.
            pendingBossHurt_ = startRoutine(ExtendTools::DelayToInvoke(
                [self] {
                    if (self) self->Hurt(0);
                },
                0.3f));
        } else {
            // The splash goes to the enemy's height, except that a height of exactly 0 reads as
            // "use the member's own".
            Hurt(other->position().y);
        }
        return;
    }
    if (other->tag() == NameCode::Character && isGray) {
        change = true;
        // Ends the seeking moves begun by `FindCharacter`, which would otherwise go on pulling the
        // new member along.
        scene().service<sl::TweenEngine>().killTweensOf(owner());
        // With this tag the convert itself attracts and converts other grey recruits, so a
        // conversion can spread through a group.
        owner().setTag(NameCode::Character);
        if (owner().childCount() > 0)
            if (auto* look = owner().child(0).find<sl::MeshRenderer>())
                look->setColor({0.0f, 0.4f, 1.0f, 1.0f});
        // A larger crowd means a longer wait: 20 people give 20 × 0.03 + 0.3 = 0.9 seconds.
        const float joinAfter = (parent ? static_cast<float>(parent->People.size()) : 0.0f) * 0.03f + 0.3f;
        sl::Ref<Character> self(this);
        startRoutine(ExtendTools::DelayToInvoke(
            [self] {
                if (self && self->parent) self->parent->GetGray(self->owner());
            },
            joinAfter));
        isGray = false;
        return;
    }
    if (other->tag() == NameCode::Obstacle) {
        try {
            sl::Collider* collider = owner().findBelow<sl::Collider>();
            if (!collider) throw std::runtime_error("no collider on " + owner().name());
            // As a trigger the collider no longer blocks, so the member drops past the obstacle;
            // `isDown` is set only once this has worked.
            collider->setTrigger(true);
            scene().service<sl::TweenEngine>().killTweensOf(owner());
            isDown = true;
        } catch (const std::exception& e) {
            sl::Log::debug(std::string("222222") + e.what());
        }
    }
}

void Character::onCollisionEnd(const sl::Contact& contact) {
    const sl::SceneObject* other = contact.otherObject.get();
    if (!other || other->tag() != NameCode::Enemy) return;
    const Enemy* enemy = other->find<Enemy>();
    // A touch shorter than the delay costs nothing; 0 stands for no pending hurt.
    if (enemy && enemy->isBoss && pendingBossHurt_) {
        stopRoutine(pendingBossHurt_);
        pendingBossHurt_ = 0;
    }
}

void Character::onTriggerBegin(const sl::Contact& contact) {
    const sl::SceneObject* other = contact.otherObject.get();
    if (other && other->tag() == NameCode::arrow) Hurt(0);
}
