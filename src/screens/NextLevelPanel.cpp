#include "screens/NextLevelPanel.h"

#include <cstdint>
#include <string>

#include "flow/LevelManager.h"
#include "framework/DataStore.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ExtendTools.h"
#include "framework/FuncManager.h"
#include "framework/NameCode.h"
#include "platform/core/Scene.h"
#include "screens/ClampedInt.h"
#include "screens/CoinManager.h"

void NextLevelPanel::onCreate() {
    BaseUIManager::onCreate();
}

void NextLevelPanel::onActivate() {
    // Once: the panel is shown after every win, and one refresh per start is enough.
    if (listening_) return;
    FuncManager::GetManager<EventCenter>().AddEventListener(EventCode::GameStart, this,
                                                            &NextLevelPanel::Init);
    listening_ = true;
}

void NextLevelPanel::onFirstFrame() {
    if (nextLevelBtn) nextLevelBtn->addClickHandler(this, &NextLevelPanel::NextLevel);
}

void NextLevelPanel::Init() {
    income = DataStore::GetInt(NameCode::income, 0);
}

void NextLevelPanel::ShowStar(int count) {
    // The panel is still hidden at the first win of a run, so its "GameStart" handler has not
    // been heard yet: the income bought on the start panel is read here, at the win itself.
    Init();
    const int r = scene().random().range(3, 4);
    earnMoney = ClampedInt::Clamp(std::int64_t{count} * r + std::int64_t{income} * (std::int64_t{count} - 1));
    if (earnMoneyText) earnMoneyText->setText(std::to_string(earnMoney));
}

void NextLevelPanel::LShow() {
    BaseUIManager::LShow();
    if (nextLevelBtn) nextLevelBtn->setInteractable(true);
}

void NextLevelPanel::LHide() {
    BaseUIManager::LHide();
}

void NextLevelPanel::NextLevel() {
    // One collect per showing; showing the panel again makes the button clickable again.
    nextLevelBtn->setInteractable(false);
    sl::Scene& world = scene();
    CoinManager::Instance()->ShowCoins(earnMoney, [&world] {
        ExtendTools::TweenForDelay(world, 0.65f, 1,
                                   [] { FuncManager::GetManager<LevelManager>().NextLevel(); });
    });
}
