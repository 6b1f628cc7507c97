#include "world/PlayerCrowd.h"

#include <algorithm>

namespace sl {

bool PlayerCrowd::inPlay(const Ref<SceneObject>& member) {
    if (!member || !member->ownActive()) return false;
    const auto* c = member->find<PlayerCrowdMember>();
    return !c || c->inPlay();
}

bool PlayerCrowd::havePeople() const {
    return std::any_of(members.begin(), members.end(), [](const auto& m) { return m && m->ownActive(); });
}

int PlayerCrowd::livingCount() const {
    return static_cast<int>(
        std::count_if(members.begin(), members.end(), [](const auto& m) { return inPlay(m); }));
}

}  // namespace sl
