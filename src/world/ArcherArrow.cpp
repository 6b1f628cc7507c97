#include "world/ArcherArrow.h"

#include "framework/AudioManager.h"
#include "framework/NameCode.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

void ArcherArrow::onFirstFrame() {
    // Tied to the arrow alone: a stray arrow goes even if something deactivates it meanwhile.
    Ref<SceneObject> self(owner());
    scene().service<TweenEngine>().callAfter(
        5.0,
        [self] {
            if (self) self->destroy();
        },
        self);
}

void ArcherArrow::onFrame() {
    owner().setPosition(owner().position() + owner().forward() * (speed * scene().clock().delta()));
}

void ArcherArrow::onTriggerBegin(const Contact& contact) {
    const auto* collider = contact.otherCollider.get();
    if (!collider || collider->owner().tag() != NameCode::CrowdMember) return;
    VibratorManager::trigger(0);
    AudioManager::effect(BuiltInClip::Arrow);
    // Destroyed, not deactivated: the member hears of this same contact only while the arrow is
    // still in the world, and its hit point is lost there.
    owner().destroy();
}

}  // namespace sl
