#include "world/Enemy_Adc.h"

#include <glm/geometric.hpp>

#include "framework/ExtendTools.h"
#include "framework/LPoolManager.h"
#include "framework/NameCode.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

void Enemy_Adc::onFrame() {
    if (leaveIfDead()) return;
    if (Find()) time += 2.0f * scene().clock().delta();
    // On for the one frame of each shot, which is enough to start the attack animation.
    if (animator) animator->setBool("OnAttack", false);
    if (time > 3.0f && Find()) {
        time = 0;
        shootArrow();
    }
}

bool Enemy_Adc::Find() {
    // Around the stone, not the archer: crowd members count once they are near the stone.
    const sl::SceneObject* stone = owner().parent();
    const glm::vec3 at = stone ? stone->position() : owner().position();
    for (const sl::Collider* c : scene().service<sl::PhysicsWorld>().overlapSphere(at, radiu))
        if (c->owner().tag() == NameCode::Character) return true;
    return false;
}

void Enemy_Adc::shootArrow() {
    if (animator) animator->setBool("OnAttack", true);
    sl::Ref<Enemy_Adc> self(this);
    startRoutine(ExtendTools::DelayToInvoke(
        [self] {
            if (!self) return;
            const glm::vec3 from = self->owner().position();
            // Aimed where the target stands at release time, not at the attack pulse.
            const glm::vec3 along = self->target - from;
            sl::SceneObject& arrow = LPoolManager::Release(NameCode::arrow);
            if (glm::length(along) > 1e-6f) arrow.lookAt(arrow.position() + along);
            arrow.setPosition(from + glm::vec3(0.0f, 0.6f, 0.0f));
            arrow.setOwnActive(true);
        },
        0.8f));
}
