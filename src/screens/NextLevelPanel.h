// The level-complete panel: shows what the level pays, worked out at the moment of the win from
// the characters left, and collects it: the coins fly into the counter and the next level loads
// once they have landed.
#pragma once

#include "framework/BaseUIManager.h"
#include "framework/PayoutPanel.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

class NextLevelPanel : public BaseUIManager, public PayoutPanel {
  public:
    // Set by the scene author.
    sl::Ref<sl::Button> nextLevelBtn;
    sl::Ref<sl::TextLabel> earnMoneyText;

    int earnMoney = 0;
    int income = 0;

    void Init();
    void ShowStar(int count) override;
    void LShow() override;
    void LHide() override;
    void NextLevel();

  protected:
    void onCreate() override;
    void onActivate() override;
    void onFirstFrame() override;

  private:
    bool listening_ = false;
};
