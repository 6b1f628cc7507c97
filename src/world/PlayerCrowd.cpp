#include "world/PlayerCrowd.h"

namespace sl {

bool PlayerCrowd::havePeople() const {
    for (const auto& member : members)
        if (member && member->ownActive()) return true;
    return false;
}

}  // namespace sl
