#include "world/DoorParent.h"

#include "platform/core/SceneObject.h"

void DoorParent::onCreate() {
    for (std::size_t i = 0; i < owner().childCount(); ++i) doors.emplace_back(owner().child(i).find<Door>());
}

bool DoorParent::GetTrigger() const {
    for (const auto& door : doors)
        if (door && door->isTrigger) return true;
    return false;
}

void DoorParent::onPhysicsStep() {
    // Contacts come after the physics-step hooks: two doors of a group entered in the same step
    // both act before this locks the rest.
    if (!GetTrigger()) return;
    for (const auto& door : doors)
        if (door) door->isTrigger = true;
}
