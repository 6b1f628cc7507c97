// The screen before every level: the two upgrades (a larger starting crowd, a higher income per
// won level), each one button that also starts the level, and the start hint beside them.
#pragma once

#include "framework/BaseUIManager.h"
#include "framework/StartButtons.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

class StartPanel : public BaseUIManager, public StartButtons {
  public:
    // Set by the scene author. Each button has at least three children: child 0 shows the level,
    // child 2 the price (child 1 is the button's own decoration).
    sl::Ref<sl::SceneObject> fingerTips;
    sl::Ref<sl::Button> income;
    sl::Ref<sl::Button> initPeople;
    sl::Ref<sl::TextLabel> currentMoneyText;

    int incomeLevel = 1;
    int initLevel = 1;
    int incomePrice = 15;
    int initPrice = 10;

    void Init();
    void UpdateBtn();
    void OnClickIncomeBtn();
    void OnClickInitBtn();
    void ShowBtn(sl::Button& button);
    void HideBtn(sl::Button& button);
    void ShowAllBtn() override;
    void HideAllBtn();

    // A price at the top of the range is out of reach: the level it would buy cannot be stored.
    static bool Affordable(int price);

  protected:
    void onCreate() override;
    void onActivate() override;
    void onFirstFrame() override;

  private:
    bool* HiddenFlag(const sl::Button& button);
    void RefreshButton(sl::Button& button, int level, int price, bool hidden);
    void Purchased();

    // A button that is hidden or shrinking away takes no tap: each level start sells at most
    // one upgrade and fires "GameStart" once.
    bool incomeHidden_ = true;
    bool initHidden_ = true;
    bool listening_ = false;
};
