// The level-complete panel's role: the crowd asks it, when the level is won, to work out the payout
// for the members left; the game manager opens it and the level manager closes it. The panel lives
// with the screens, above the crowd and the flow, so it is found by this interface (see
// UIManager::panelFor).
#pragma once

namespace sl {

class PayoutPanel {
  public:
    virtual ~PayoutPanel() = default;
    virtual void showPayoutFor(int survivors) = 0;
};

}  // namespace sl
