#include "world/DoorGroup.h"

#include "platform/core/SceneObject.h"

namespace sl {

void DoorGroup::onCreate() {
    for (std::size_t i = 0; i < owner().childCount(); ++i) doors.emplace_back(owner().child(i).find<Door>());
}

bool DoorGroup::getTrigger() const {
    for (const auto& door : doors)
        if (door && door->isTrigger_) return true;
    return false;
}

void DoorGroup::onPhysicsStep() {
    // Contacts come after the physics-step hooks: two doors of a group entered in the same step
    // both act before this locks the rest.
    if (!getTrigger()) return;
    for (const auto& door : doors)
        if (door) door->isTrigger_ = true;
}

}  // namespace sl
