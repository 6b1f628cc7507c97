// What the crowd asks of the level-complete panel when the level is won: work out the payout for
// the members left. The panel lives with the screens, above the crowd, so it is reached by its
// class name and this interface.
#pragma once

namespace sl {

class PayoutPanel {
  public:
    virtual ~PayoutPanel() = default;
    virtual void showStar(int peopleNum) = 0;
};

}  // namespace sl
