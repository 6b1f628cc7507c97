/*
 * Counts the crowd by two measures: `havePeople` accepts any active member, while `inPlay` and
 * `livingCount` also leave out those falling or leaving.
 */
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
    looks_.resize(members.size());
    int living = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto& m = members[i];
        if (!m || !m->ownActive()) continue;
        MemberLook& look = looks_[i];
        // Looks are matched by list position, so when the list shifts, the differing life token
        // forces a new lookup.
        if (look.life != m.token()) look = {m.token(), m->find<PlayerCrowdMember>()};
        living += !look.member || look.member->inPlay() ? 1 : 0;
    }
    return living;
}

}  // namespace sl
