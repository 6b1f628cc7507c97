#include "screens/NextLevelPanel.h"

#include "screens/ShortNumber.h"

#include <string>

#include "flow/LevelManager.h"
#include "flow/StarMark.h"
#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/DelayedActions.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/StarRecord.h"
#include "platform/core/Scene.h"
#include "rules/Economy.h"
#include "rules/Stars.h"
#include "screens/CoinManager.h"

namespace sl {

void NextLevelPanel::onCreate() {
    BaseUIManager::onCreate();
}

void NextLevelPanel::onActivate() {
    // Once: the panel is shown after every win, and one refresh per start is enough.
    if (listening_) return;
    ManagerRegistry::getManager<EventCenter>().addEventListener(EventCode::GameStart, this,
                                                                &NextLevelPanel::init);
    listening_ = true;
}

void NextLevelPanel::onFirstFrame() {
    if (nextLevelBtn) nextLevelBtn->addClickHandler(this, &NextLevelPanel::nextLevel);
}

void NextLevelPanel::init() {
    income = DataStore::getInt(NameCode::income, 0);
}

void NextLevelPanel::showPayoutFor(int survivors) {
    // The panel is still hidden at the first win of a run, so its "GameStart" handler has not
    // been heard yet: the income bought on the start panel is read here, at the win itself.
    init();
    const int coinsEach = scene().random().range(economy::kFewestCoinsEach, economy::kMostCoinsEach);
    earnMoney = economy::levelPayout(survivors, coinsEach, income);
    if (earnMoneyText) earnMoneyText->setText(shortNumber(earnMoney));
    if (auto* levels = ManagerRegistry::findManager<LevelManager>()) {
        const StarMark* mark = levels->currentLevel() ? levels->currentLevel()->find<StarMark>() : nullptr;
        starsLit = stars::starsFor(survivors, mark ? mark->survivors : 0);
        StarRecord::keep(levels->levelNum(), starsLit);
    }
    // The win, its payout and its stars are stored now, not at the collect: a phone may close the
    // game on this panel at any time. The collect then shows the coins landing and moves on, as
    // before.
    if (CoinManager* wallet = CoinManager::instance()) wallet->keepPayout(earnMoney);
    if (auto* levels = ManagerRegistry::findManager<LevelManager>()) levels->keepWin();
}

void NextLevelPanel::onShow() {
    BaseUIManager::onShow();
    if (nextLevelBtn) nextLevelBtn->setInteractable(true);
    // Dim again first: the row still shows the stars of the win before.
    if (starRow) {
        starRow->init();
        starRow->showStar(starsLit);
    }
}

void NextLevelPanel::onHide() {
    BaseUIManager::onHide();
}

void NextLevelPanel::nextLevel() {
    // One collect per showing; showing the panel again makes the button clickable again.
    nextLevelBtn->setInteractable(false);
    AudioManager::effect(BuiltInClip::Tap);
    Scene& world = scene();
    CoinManager::instance()->showCoins(earnMoney, [&world] {
        DelayedActions::tweenForDelay(world, 0.65f, 1,
                                      [] { ManagerRegistry::getManager<LevelManager>().nextLevel(); });
    });
}

}  // namespace sl
