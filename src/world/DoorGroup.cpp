/*
 * Gathers the door touches reported through propose() and lets at most one door act on them. Both
 * hooks call decide(), and whichever runs first empties the list, leaving the other nothing to
 * settle. Once one door counts as used, the group is locked and later touches are dropped.
 */
#include "world/DoorGroup.h"

#include <algorithm>
#include <limits>

#include "platform/core/SceneObject.h"
#include "world/PlayerCrowd.h"

namespace sl {

void DoorGroup::onCreate() {
    for (std::size_t i = 0; i < owner().childCount(); ++i) {
        Door* door = owner().child(i).find<Door>();
        // A child without a Door leaves a null entry, so list positions match child indices and
        // loops must check for null.
        doors.emplace_back(door);
        if (door) door->joinGroup(this);
    }
}

void DoorGroup::propose(Door& door, const SceneObject& member, const glm::vec3& spawn) {
    Touch touch;
    touch.door = &door;
    touch.spawn = spawn;
    touch.doorRank =
        static_cast<std::size_t>(std::find(doors.begin(), doors.end(), Ref<Door>(&door)) - doors.begin());
    // A member not found in the crowd's list ranks behind every listed one.
    touch.memberRank = std::numeric_limits<std::size_t>::max();
    if (door.crowd()) {
        const auto& list = door.crowd()->members;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == &member) {
                touch.memberRank = i;
                break;
            }
    }
    touches_.push_back(touch);
}

void DoorGroup::decide() {
    if (touches_.empty()) return;
    std::vector<Touch> touches = std::move(touches_);
    touches_.clear();
    if (getTrigger()) return;
    // With (member, door) ranks (2, 0), (0, 3) and (0, 1), the last wins.
    const auto first = std::min_element(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) {
        return a.memberRank != b.memberRank ? a.memberRank < b.memberRank : a.doorRank < b.doorRank;
    });
    // This locks the group even if the winner's crowd is not jumping and nothing gets applied.
    for (const auto& door : doors)
        if (door) door->markUsed();
    if (first->door && first->door->crowd() && first->door->crowd()->isJumping())
        first->door->apply(first->spawn);
}

void DoorGroup::onFrame() {
    decide();
}

bool DoorGroup::getTrigger() const {
    for (const auto& door : doors)
        if (door && door->used()) return true;
    return false;
}

void DoorGroup::onPhysicsStep() {
    // Contacts come after the physics-step hooks: the touches of the last step are decided here or
    // in the frame after it, whichever comes first.
    decide();
    if (!getTrigger()) return;
    for (const auto& door : doors)
        if (door) door->markUsed();
}

}  // namespace sl
