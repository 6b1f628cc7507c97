#include "world/Boss.h"

#include <vector>

#include "flow/GameManager.h"
#include "framework/AudioManager.h"
#include "framework/DelayedActions.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "world/PlayerCrowd.h"

namespace sl {

void Boss::onCreate() {
    animator = owner().find<AnimationController>();
    if (!animator) animator = owner().findBelow<AnimationController>(true);
}

void Boss::onFirstFrame() {
    maxHp = hp;
}

void Boss::attack() {
    // A boss whose hit points are gone strikes no more: the crowd that beat it dances.
    if (dying_) return;
    // It strikes back at the members that have hit it, and at no one else: a member on its way in
    // always lands its hit, so a bigger crowd never does worse than a smaller one.
    std::vector<Ref<SceneObject>> inReach;
    for (Collider* c : scene().service<PhysicsWorld>().overlapSphere(owner().position(), radius)) {
        if (c->owner().tag() != NameCode::CrowdMember) continue;
        const auto* member = c->owner().find<PlayerCrowdMember>();
        if (member && member->hitBoss && member->inPlay()) inReach.emplace_back(&c->owner());
    }
    // Only time with members in reach counts towards the next strike.
    if (inReach.empty()) return;

    time += scene().clock().delta();
    if (animator) {
        animator->setBool("Run", false);
        animator->setBool("OnAttack", true);
    }
    // Strictly more than the attack time: the first frame in reach never strikes, since a frame is
    // far shorter than any boss's rhythm.
    if (time <= attackTime) return;
    time = 0;
    for (const auto& member : inReach)
        if (member)
            if (auto* c = member->find<PlayerCrowdMember>()) c->hurt(0, OutcomeReason::Boss);
}

void Boss::onCollisionBegin(const Contact& contact) {
    SceneObject* other = contact.otherObject.get();
    if (!other || other->tag() != NameCode::CrowdMember || dying_) return;
    // Each member takes one hit point off, once: pushed back by the crowd and in again, it does
    // not strike twice.
    auto* member = other->find<PlayerCrowdMember>();
    if (member) {
        if (member->hitBoss) return;
        member->hitBoss = true;
    }
    VibratorManager::trigger(0);
    hurt();
}

void Boss::hurt() {
    hp -= 1;
    // A boss placed with no hit points has no full bar to measure against: its first hit empties it.
    const float fill = maxHp > 0 ? hp / maxHp : 0.0f;
    if (hpBar) hpBar->setFillAmount(fill);
    const float shown = hpBar ? hpBar->fillAmount() : fill;
    if (shown > 0) {
        AudioManager::effect(BuiltInClip::BossHit);
        return;
    }
    dying_ = true;
    AudioManager::effect(BuiltInClip::BossFall);
    if (animator) {
        animator->setBool("OnAttack", false);
        animator->setBool("die", true);
    }
    // Run on the boss: dropped if it is deactivated earlier.
    Ref<Boss> self(this);
    startRoutine(DelayedActions::delayToInvoke(
        [self] {
            if (self) self->owner().setOwnActive(false);
        },
        0.5f));
    ManagerRegistry::getManager<GameManager>().decide(Outcome::Win, OutcomeReason::BossBeaten);
}

}  // namespace sl
