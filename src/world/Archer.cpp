#include "world/Archer.h"

#include <glm/geometric.hpp>

#include "framework/DelayedActions.h"
#include "framework/NameCode.h"
#include "framework/PoolManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace sl {

void Archer::onFrame() {
    if (leaveIfDead()) return;
    if (find()) time += 2.0f * scene().clock().delta();
    // On for the one frame of each shot, which is enough to start the attack animation.
    if (animator) animator->setBool("OnAttack", false);
    if (time > 3.0f && find()) {
        time = 0;
        shootArrow();
    }
}

bool Archer::find() {
    // Around the stone, not the archer: crowd members count once they are near the stone.
    const SceneObject* stone = owner().parent();
    const glm::vec3 at = stone ? stone->position() : owner().position();
    for (const Collider* c : scene().service<PhysicsWorld>().overlapSphere(at, radius))
        if (c->owner().tag() == NameCode::CrowdMember) return true;
    return false;
}

void Archer::shootArrow() {
    if (animator) animator->setBool("OnAttack", true);
    Ref<Archer> self(this);
    startRoutine(DelayedActions::delayToInvoke(
        [self] {
            if (!self) return;
            const glm::vec3 from = self->owner().position();
            // Aimed where the target stands at release time, not at the attack pulse.
            const glm::vec3 along = self->target - from;
            SceneObject& arrow = PoolManager::release(NameCode::arrow);
            if (glm::length(along) > 1e-6f) arrow.lookAt(arrow.position() + along);
            arrow.setPosition(from + glm::vec3(0.0f, 0.6f, 0.0f));
            arrow.setOwnActive(true);
        },
        0.8f));
}

}  // namespace sl
