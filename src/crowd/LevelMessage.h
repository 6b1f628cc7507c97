// Sits on a level's root and tells what the level is worth: twice the crowd's size.
#pragma once

#include "crowd/PeopleCtrl.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LevelMessage : public sl::Component {
  public:
    sl::Ref<PeopleCtrl> crowd;

    int GetMoney() const { return crowd ? 2 * crowd->GetPeopleNum() : 0; }
};
