// Sits on a level's root and tells what the level is worth: the payout rule at two coins a member
// left and no income bonus, so twice the crowd's size.
#pragma once

#include "crowd/CrowdRoster.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "rules/Economy.h"

namespace sl {

class LevelMessage : public Component {
  public:
    Ref<CrowdRoster> crowd;

    static constexpr int kCoinsEach = 2;

    int getMoney() const { return crowd ? economy::levelPayout(crowd->pruneAndCount(), kCoinsEach, 0) : 0; }
};

}  // namespace sl
