// The screen before every level: the two upgrades (a larger starting crowd, a higher income per
// won level), each one button that also starts the level, the start hint beside them, and the
// stars won so far.
#pragma once

#include <string>

#include "framework/BaseUIManager.h"
#include "framework/StartButtons.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"

namespace sl {

class StartPanel : public BaseUIManager, public StartButtons {
  public:
    // Set by the scene author. Each button has at least three children: child 0 shows the level,
    // child 2 the price (child 1 is the button's own decoration).
    Ref<SceneObject> fingerTips;
    Ref<Button> income;
    Ref<Button> initPeople;
    Ref<TextLabel> currentMoneyText;
    // The stars won over all levels, shown on the start view.
    Ref<Text> starTotalText;

    int incomeLevel = 1;
    int initLevel = 1;
    int incomePrice = 15;
    int initPrice = 10;

    void init();
    void updateBtn();
    void onClickIncomeBtn();
    void onClickInitBtn();
    void showBtn(Button& button);
    void hideBtn(Button& button);
    void showAllBtn() override;
    void hideAllBtn();

    // A price at the top of the range is out of reach: the level it would buy cannot be stored.
    static bool affordable(int price);

  protected:
    void onCreate() override;
    void onActivate() override;
    void onFirstFrame() override;

  private:
    bool* hiddenFlag(const Button& button);
    void refreshButton(Button& button, int level, int price, bool hidden, int maxLevel);
    // A purchase: the coins go, and neither button takes another tap.
    void payFor(int price);
    // Then the new level and price are saved and the level starts, as a tap on the start hint does.
    void storeAndStart(const std::string& levelKey, int level, const std::string& priceKey, int price);

    // A button that is hidden or shrinking away takes no tap: each level start sells at most
    // one upgrade and fires "GameStart" once.
    bool incomeHidden_ = true;
    bool initHidden_ = true;
    bool listening_ = false;
};

}  // namespace sl
