// The level-complete panel: shows what the level pays, worked out at the moment of the win from
// the characters left, and collects it: the coins fly into the counter and the next level loads
// once they have landed.
#pragma once

#include "framework/BaseUIManager.h"
#include "framework/PayoutPanel.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace sl {

class NextLevelPanel : public BaseUIManager, public PayoutPanel {
  public:
    // Set by the scene author.
    Ref<Button> nextLevelBtn;
    Ref<TextLabel> earnMoneyText;

    int earnMoney = 0;
    int income = 0;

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
