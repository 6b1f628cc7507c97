#include "world/Enemy_arrow.h"

#include "framework/NameCode.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenEngine.h"

void Enemy_arrow::onFirstFrame() {
    // Tied to the arrow alone: a stray arrow goes even if something deactivates it meanwhile.
    sl::Ref<sl::SceneObject> self(owner());
    scene().service<sl::TweenEngine>().callAfter(
        5.0,
        [self] {
            if (self) self->destroy();
        },
        self);
}

void Enemy_arrow::onFrame() {
    owner().setPosition(owner().position() + owner().forward() * (speed * scene().clock().delta()));
}

void Enemy_arrow::onTriggerBegin(const sl::Contact& contact) {
    const auto* collider = contact.otherCollider.get();
    if (!collider || collider->owner().tag() != NameCode::Character) return;
    VibratorManager::Trigger(0);
    // Destroyed, not deactivated: the member hears of this same contact only while the arrow is
    // still in the world, and its hit point is lost there.
    owner().destroy();
}
