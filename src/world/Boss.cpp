#include "world/Boss.h"

#include <vector>

#include "crowd/Character.h"
#include "flow/GameManager.h"
#include "framework/ExtendTools.h"
#include "framework/FuncManager.h"
#include "framework/NameCode.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

void Boss::onCreate() {
    once = true;
    animator = owner().find<sl::AnimationController>();
    if (!animator) animator = owner().findBelow<sl::AnimationController>(true);
}

void Boss::onFirstFrame() {
    maxHp = hp;
}

void Boss::Attack() {
    std::vector<sl::Ref<sl::SceneObject>> inReach;
    for (sl::Collider* c : scene().service<sl::PhysicsWorld>().overlapSphere(owner().position(), radius))
        if (c->owner().tag() == NameCode::Character) inReach.emplace_back(&c->owner());
    // Only time with members in reach counts towards the next strike.
    if (inReach.empty()) return;

    time += scene().clock().delta();
    if (animator) {
        animator->setBool("Run", false);
        animator->setBool("OnAttack", true);
    }
    bool strike = false;
    if (once) {
        strike = time > 0.4f;
        once = false;
    } else {
        strike = time > attackTime;
    }
    if (!strike) return;
    time = 0;
    for (const auto& member : inReach)
        if (member)
            if (auto* c = member->find<Character>()) c->Hurt(0);
}

void Boss::onCollisionBegin(const sl::Contact& contact) {
    const sl::SceneObject* other = contact.otherObject.get();
    if (!other || other->tag() != NameCode::Character) return;
    VibratorManager::Trigger(0);
    Hurt();
}

void Boss::Hurt() {
    hp -= 1;
    // A boss placed with no hit points has no full bar to measure against: its first hit empties it.
    const float fill = maxHp > 0 ? hp / maxHp : 0.0f;
    if (hpBar) hpBar->setFillAmount(fill);
    const float shown = hpBar ? hpBar->fillAmount() : fill;
    if (shown > 0) return;
    if (animator) {
        animator->setBool("OnAttack", false);
        animator->setBool("die", true);
    }
    // Run on the boss: dropped if it is deactivated earlier.
    sl::Ref<Boss> self(this);
    startRoutine(ExtendTools::DelayToInvoke(
        [self] {
            if (self) self->owner().setOwnActive(false);
        },
        0.5f));
    FuncManager::GetManager<GameManager>().gameState = GameState::Win;
}
