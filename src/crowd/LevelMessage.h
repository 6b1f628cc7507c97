// Sits on a level's root and tells what the level is worth: twice the crowd's size.
#pragma once

#include "crowd/CrowdRoster.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sl {

class LevelMessage : public Component {
  public:
    Ref<CrowdRoster> crowd;

    int getMoney() const { return crowd ? 2 * crowd->getPeopleNum() : 0; }
};

}  // namespace sl
