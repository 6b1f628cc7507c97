/*
 * Keeps the levels and prices of two upgrades, draws them on two buttons and sells them. A tap
 * runs from its click handler through payFor, which takes the coins, to storeAndStart, which saves
 * the result, fires GameStart after a short delay and shrinks both buttons away. The two hidden
 * flags tie it together: hideBtn sets them, showBtn clears them, and refreshButton and the click
 * handlers read them, so a refresh cannot wake a button on its way out. showAllBtn brings the
 * buttons back for the next start.
 */
#include "screens/StartPanel.h"

#include "screens/DisabledLook.h"
#include "screens/ShortNumber.h"

#include <string>

#include "flow/GameManager.h"
#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/DelayedActions.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/StarRecord.h"
#include "framework/UIManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Text.h"
#include "rules/ClampedInt.h"
#include "rules/Economy.h"
#include "screens/CoinManager.h"

namespace sl {

namespace {

void setChildText(Button& button, std::size_t child, std::string text) {
    // A button without the child is a scene-authoring fault: SceneObject::child reports it.
    if (auto* label = button.owner().child(child).find<Text>()) label->setText(std::move(text));
}

}  // namespace

void StartPanel::onCreate() {
    BaseUIManager::onCreate();
    init();
    // Matches the hidden flags, which start out true: neither button can be seen or tapped until
    // showBtn runs for it.
    for (Button* button : {income.get(), initPeople.get()}) {
        if (!button) continue;
        button->owner().setOwnActive(false);
        button->setInteractable(false);
    }
}

void StartPanel::onActivate() {
    // Once: the panel stays active for the whole run, and one refresh per start is enough.
    if (!listening_) {
        ManagerRegistry::getManager<EventCenter>().addEventListener(EventCode::GameStart, this,
                                                                    &StartPanel::updateBtn);
        listening_ = true;
    }
    if (fingerTips) fingerTips->setOwnActive(true);
}

// Fills in the labels early; a button whose hidden flag is still set stays untappable.
void StartPanel::onFirstFrame() {
    updateBtn();
}

void StartPanel::init() {
    if (income) income->addClickHandler(this, &StartPanel::onClickIncomeBtn);
    if (initPeople) initPeople->addClickHandler(this, &StartPanel::onClickInitBtn);
    incomeLevel = DataStore::getInt(NameCode::income, economy::kFirstLevel);
    initLevel = DataStore::getInt(NameCode::initPeopleNum, economy::kFirstLevel);
    incomePrice = DataStore::getInt(NameCode::incomePrice, economy::kFirstIncomePrice);
    initPrice = DataStore::getInt(NameCode::initPrice, economy::kFirstCrowdPrice);
}

// Coins equal to the price are enough: 15 coins buy at 15, 14 do not.
bool StartPanel::affordable(int price) {
    return economy::onSale(price) && CoinManager::coin() >= price;
}

void StartPanel::refreshButton(Button& button, int level, int price, bool hidden, int maxLevel) {
    setChildText(button, 2, "$" + shortPrice(price));
    setChildText(button, 0, shortNumber(level) + "\r\nLVL");
    // At the ceiling itself the price is still written, but the button is not on offer.
    const bool onOffer = level < maxLevel && affordable(price);
    button.setInteractable(!hidden && onOffer);
    // A card shrinking away keeps the look it had when it went.
    if (auto* look = button.owner().find<DisabledLook>(); look && !hidden) look->offered = onOffer;
}

void StartPanel::updateBtn() {
    if (starTotalText) starTotalText->setText(std::to_string(StarRecord::total()));
    if (income) refreshButton(*income, incomeLevel, incomePrice, incomeHidden_, economy::kHighestIncomeLevel);
    if (initPeople)
        refreshButton(*initPeople, initLevel, initPrice, initHidden_, economy::kHighestCrowdLevel);
}

void StartPanel::onClickIncomeBtn() {
    // A level at its ceiling is sold no further, even at a price a hand-edited save made cheap.
    if (incomeHidden_ || incomeLevel >= economy::kHighestIncomeLevel || !affordable(incomePrice)) return;
    payFor(incomePrice);
    // The level goes up before the next price is worked out, because incomePriceAfter is given the
    // new level; the crowd price below depends on the old price alone.
    incomeLevel = ClampedInt::add(incomeLevel, 1);
    incomePrice = economy::incomePriceAfter(incomePrice, incomeLevel);
    storeAndStart(NameCode::income, incomeLevel, NameCode::incomePrice, incomePrice);
}

void StartPanel::onClickInitBtn() {
    if (initHidden_ || initLevel >= economy::kHighestCrowdLevel || !affordable(initPrice)) return;
    payFor(initPrice);
    initLevel = ClampedInt::add(initLevel, 1);
    initPrice = economy::crowdPriceAfter(initPrice);
    storeAndStart(NameCode::initPeopleNum, initLevel, NameCode::initPrice, initPrice);
}

void StartPanel::payFor(int price) {
    // With 40 coins and a price of 15, 25 are left. Callers check affordable first; nothing here
    // refuses a sale.
    CoinManager::setCoin(ClampedInt::sub(CoinManager::coin(), price));
    // Both at once, before anything else: a second tap in the 0.1 s before "GameStart" buys nothing.
    for (Button* button : {income.get(), initPeople.get()})
        if (button) button->setInteractable(false);
    if (currentMoneyText) currentMoneyText->setText(shortNumber(CoinManager::coin()));
    VibratorManager::trigger(0);
    AudioManager::effect(BuiltInClip::Purchase);
}

void StartPanel::storeAndStart(const std::string& levelKey, int level, const std::string& priceKey,
                               int price) {
    // Runs after payFor, so the coin total saved beside the new level and price is the one with
    // the purchase already taken off.
    DataStore::setInt(levelKey, level);
    DataStore::setInt(NameCode::TotalMoney, CoinManager::coin());
    DataStore::setInt(priceKey, price);
    startRoutine(DelayedActions::delayToInvoke(
        [] { ManagerRegistry::getManager<EventCenter>().eventTrigger(EventCode::GameStart); }, 0.1f));
    if (fingerTips) fingerTips->setOwnActive(false);
    if (initPeople) hideBtn(*initPeople);
    if (income) hideBtn(*income);
}

// Hands out the flag itself, so hideBtn and showBtn can write through it. Another button gives
// null: it still shrinks or grows, but no flag records it.
bool* StartPanel::hiddenFlag(const Button& button) {
    if (income.get() == &button) return &incomeHidden_;
    if (initPeople.get() == &button) return &initHidden_;
    return nullptr;
}

void StartPanel::hideBtn(Button& button) {
    if (UIManager* root = UIManager::instance()) root->hideSetBtn();
    // Set at once, not when the shrink ends: after a purchase GameStart refreshes the buttons at
    // 0.1 s, while the shrink lasts 0.25 s, and without the flag that refresh could make a
    // vanishing button tappable again.
    if (bool* hidden = hiddenFlag(button)) *hidden = true;
    button.setInteractable(false);
    // The callback holds a Ref and tests it, since the object may be gone by the time the tween
    // completes.
    Ref<SceneObject> object(button.owner());
    scene().service<TweenEngine>().scaleTo(*object, 0.0f, 0.25f).ease(EaseKind::OutCirc).onComplete([object] {
        if (object) object->setOwnActive(false);
    });
}

void StartPanel::showBtn(Button& button) {
    auto& tweens = scene().service<TweenEngine>();
    // Stops a shrink still running, so it cannot deactivate the button once it has grown back.
    tweens.killTweensOf(button.owner());
    button.owner().setOwnActive(true);
    // Cleared before updateBtn, which would otherwise leave the button untappable and its look
    // stale.
    if (bool* hidden = hiddenFlag(button)) *hidden = false;
    updateBtn();
    // Full size here is 0.7, not 1. The game is marked ready only once the growth has ended, and
    // each button shown reports it separately.
    tweens.scaleTo(button.owner(), 0.7f, 0.35f).ease(EaseKind::OutCirc).onComplete([] {
        ManagerRegistry::getManager<GameManager>().markReady();
    });
}

void StartPanel::showAllBtn() {
    updateBtn();
    if (initPeople) showBtn(*initPeople);
    if (income) showBtn(*income);
    if (fingerTips) fingerTips->setOwnActive(true);
}

// Clears the buttons away without a sale: nothing is saved and no GameStart is fired from here.
void StartPanel::hideAllBtn() {
    if (initPeople) hideBtn(*initPeople);
    if (income) hideBtn(*income);
}

}  // namespace sl
