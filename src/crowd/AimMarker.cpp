/*
 * Sorts trigger contacts by the other object's tag: "Land" stores the stone found on it, "End" the
 * finish found on its parent, and `isEnd` tells which kind was entered last.
 */
#include "crowd/AimMarker.h"

#include "platform/core/SceneObject.h"
#include "world/FinishPlatform.h"
#include "world/Stone.h"

namespace sl {

void AimMarker::onTriggerBegin(const Contact& contact) {
    SceneObject* other = contact.otherObject.get();
    if (!other) return;
    if (other->tag() == "Land") {
        // `end` keeps its old value here, so read `isEnd` before choosing between the two.
        land = other->find<Stone>();
        isEnd = false;
        onLand = true;
    } else if (other->tag() == "End") {
        // The finish's aim collider sits on one of its fixed children.
        end = other->parent() ? other->parent()->find<FinishPlatform>() : nullptr;
        isEnd = true;
        onLand = true;
    }
}

void AimMarker::onTriggerEnd(const Contact& contact) {
    const SceneObject* other = contact.otherObject.get();
    if (other && other->tag() == "Land") onLand = false;
}

}  // namespace sl
