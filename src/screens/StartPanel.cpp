#include "screens/StartPanel.h"

#include <string>

#include "flow/GameManager.h"
#include "framework/DataStore.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ExtendTools.h"
#include "framework/FuncManager.h"
#include "framework/NameCode.h"
#include "framework/UIManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Text.h"
#include "screens/ClampedInt.h"
#include "screens/CoinManager.h"

namespace {

void setChildText(sl::Button& button, std::size_t child, std::string text) {
    // A button without the child is a scene-authoring fault: SceneObject::child reports it.
    if (auto* label = button.owner().child(child).find<sl::Text>()) label->setText(std::move(text));
}

}  // namespace

void StartPanel::onCreate() {
    BaseUIManager::onCreate();
    Init();
    for (sl::Button* button : {income.get(), initPeople.get()}) {
        if (!button) continue;
        button->owner().setOwnActive(false);
        button->setInteractable(false);
    }
}

void StartPanel::onActivate() {
    // Once: the panel stays active for the whole run, and one refresh per start is enough.
    if (!listening_) {
        FuncManager::GetManager<EventCenter>().AddEventListener(EventCode::GameStart, this,
                                                                &StartPanel::UpdateBtn);
        listening_ = true;
    }
    if (fingerTips) fingerTips->setOwnActive(true);
}

void StartPanel::onFirstFrame() {
    UpdateBtn();
}

void StartPanel::Init() {
    if (income) income->addClickHandler(this, &StartPanel::OnClickIncomeBtn);
    if (initPeople) initPeople->addClickHandler(this, &StartPanel::OnClickInitBtn);
    incomeLevel = DataStore::GetInt(NameCode::income, 1);
    initLevel = DataStore::GetInt(NameCode::initPeopleNum, 1);
    incomePrice = DataStore::GetInt(NameCode::incomePrice, 15);
    initPrice = DataStore::GetInt(NameCode::initPrice, 10);
}

bool StartPanel::Affordable(int price) {
    return price < ClampedInt::Max && CoinManager::coin >= price;
}

void StartPanel::RefreshButton(sl::Button& button, int level, int price, bool hidden) {
    setChildText(button, 2, "$" + std::to_string(price));
    setChildText(button, 0, std::to_string(level) + "\r\nLVL");
    button.setInteractable(!hidden && Affordable(price));
}

void StartPanel::UpdateBtn() {
    if (income) RefreshButton(*income, incomeLevel, incomePrice, incomeHidden_);
    if (initPeople) RefreshButton(*initPeople, initLevel, initPrice, initHidden_);
}

void StartPanel::Purchased() {
    // Both at once, before anything else: a second tap in the 0.1 s before "GameStart" buys nothing.
    for (sl::Button* button : {income.get(), initPeople.get()})
        if (button) button->setInteractable(false);
    if (currentMoneyText) currentMoneyText->setText(std::to_string(CoinManager::coin));
    VibratorManager::Trigger(0);
}

void StartPanel::OnClickIncomeBtn() {
    if (incomeHidden_ || !Affordable(incomePrice)) return;
    CoinManager::coin = ClampedInt::Sub(CoinManager::coin, incomePrice);
    Purchased();
    incomeLevel = ClampedInt::Add(incomeLevel, 1);
    incomePrice = ClampedInt::Add(incomePrice, ClampedInt::Mul(2, incomeLevel));
    DataStore::SetInt(NameCode::income, incomeLevel);
    DataStore::SetInt(NameCode::TotalMoney, CoinManager::coin);
    DataStore::SetInt(NameCode::incomePrice, incomePrice);
    startRoutine(ExtendTools::DelayToInvoke(
        [] { FuncManager::GetManager<EventCenter>().EventTrigger(EventCode::GameStart); }, 0.1f));
    if (fingerTips) fingerTips->setOwnActive(false);
    if (initPeople) HideBtn(*initPeople);
    if (income) HideBtn(*income);
}

void StartPanel::OnClickInitBtn() {
    if (initHidden_ || !Affordable(initPrice)) return;
    CoinManager::coin = ClampedInt::Sub(CoinManager::coin, initPrice);
    Purchased();
    initLevel = ClampedInt::Add(initLevel, 1);
    initPrice = ClampedInt::Mul(initPrice, 3);
    DataStore::SetInt(NameCode::initPeopleNum, initLevel);
    DataStore::SetInt(NameCode::TotalMoney, CoinManager::coin);
    DataStore::SetInt(NameCode::initPrice, initPrice);
    startRoutine(ExtendTools::DelayToInvoke(
        [] { FuncManager::GetManager<EventCenter>().EventTrigger(EventCode::GameStart); }, 0.1f));
    if (fingerTips) fingerTips->setOwnActive(false);
    if (initPeople) HideBtn(*initPeople);
    if (income) HideBtn(*income);
}

bool* StartPanel::HiddenFlag(const sl::Button& button) {
    if (income.get() == &button) return &incomeHidden_;
    if (initPeople.get() == &button) return &initHidden_;
    return nullptr;
}

void StartPanel::HideBtn(sl::Button& button) {
    if (UIManager* root = UIManager::Instance()) root->HideSetBtn();
    if (bool* hidden = HiddenFlag(button)) *hidden = true;
    button.setInteractable(false);
    sl::Ref<sl::SceneObject> object(button.owner());
    scene()
        .service<sl::TweenEngine>()
        .scaleTo(*object, 0.0f, 0.25f)
        .ease(sl::EaseKind::OutCirc)
        .onComplete([object] {
            if (object) object->setOwnActive(false);
        });
}

void StartPanel::ShowBtn(sl::Button& button) {
    auto& tweens = scene().service<sl::TweenEngine>();
    // Stops a shrink still running, so it cannot deactivate the button once it has grown back.
    tweens.killTweensOf(button.owner());
    button.owner().setOwnActive(true);
    if (bool* hidden = HiddenFlag(button)) *hidden = false;
    UpdateBtn();
    tweens.scaleTo(button.owner(), 0.7f, 0.35f).ease(sl::EaseKind::OutCirc).onComplete([] {
        FuncManager::GetManager<GameManager>().gameState = GameState::Ready;
    });
}

void StartPanel::ShowAllBtn() {
    UpdateBtn();
    if (initPeople) ShowBtn(*initPeople);
    if (income) ShowBtn(*income);
    if (fingerTips) fingerTips->setOwnActive(true);
}

void StartPanel::HideAllBtn() {
    if (initPeople) HideBtn(*initPeople);
    if (income) HideBtn(*income);
}
