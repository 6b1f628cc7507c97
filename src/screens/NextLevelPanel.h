// The level-complete panel: shows what the level pays, worked out at the moment of the win from
// the characters left, and collects it: the coins fly into the counter and the next level loads
// once they have landed. It lights one to three stars for the survivors against the level's mark
// and keeps the level's best stars in the save.
#pragma once

#include "framework/BaseUIManager.h"
#include "framework/PayoutPanel.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "screens/Star.h"

namespace sl {

class NextLevelPanel : public BaseUIManager, public PayoutPanel {
  public:
    // Set by the scene author.
    Ref<Button> nextLevelBtn;
    Ref<TextLabel> earnMoneyText;
    Ref<Star> starRow;

    int earnMoney = 0;
    int income = 0;
    // The stars the latest win lights, 1 to 3.
    int starsLit = 0;

    void init();
    void showPayoutFor(int survivors) override;
    void onShow() override;
    void onHide() override;
    void nextLevel();

  protected:
    void onCreate() override;
    void onActivate() override;
    void onFirstFrame() override;

  private:
    bool listening_ = false;
};

}  // namespace sl
