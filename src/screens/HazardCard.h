// The one step of a first-time hazard hint: a card with the hazard's name and a line on how to
// meet it. It pops in when the hint starts and shrinks away when the hints are dismissed; the hint
// object's guide manager then keeps it done in the save.
#pragma once

#include "screens/Guide.h"

namespace sl {

class HazardCard : public Guide {
  public:
    static constexpr float kPopSeconds = 0.35f;
    static constexpr float kShrinkSeconds = 0.25f;

    bool startTask(Tracked* targetObj) override;
    // Done once the player has had the card in view; the caller shrinks it first.
    bool completedTask(Tracked* targetObj) override;
    void shrink();

  protected:
    void onCreate() override;
};

}  // namespace sl
