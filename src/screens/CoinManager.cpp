/*
 * Keeps the run's coin total, its number on screen and its saved copy in step, and flies coins
 * into the counter. Credits go through updateMoney, which changes the total, then the label, then
 * the save. A level payout is first set aside with keepPayout, then showCoins lets the panel throw
 * its shower, and each landing coin reports back through the handler hooked up at creation. Coins
 * picked up in the world take the other path: pooled objects are tweened to the counter icon and
 * credited in land.
 */
#include "screens/CoinManager.h"

#include "screens/ShortNumber.h"

#include <algorithm>
#include <string>

#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/NameCode.h"
#include "framework/PoolManager.h"
#include "framework/RunState.h"
#include "framework/TransformTools.h"
#include "framework/UIManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UIRect.h"
#include "rules/ClampedInt.h"

namespace sl {

int CoinManager::coin() {
    return RunState::active().coins;
}

void CoinManager::setCoin(int value) {
    RunState::active().coins = value;
}

// The loaded number already includes a payout that was kept but not collected last time, because
// storeTotal saves the sum; keptPayout_ therefore starts at 0 and nothing is counted twice.
void CoinManager::onCreate() {
    SingletonManager<CoinManager>::onCreate();
    setCoin(DataStore::getInt(NameCode::TotalMoney, 0));
    showTotal();
    if (coinImage) moneyIconStartScale = coinImage->localScale();
    if (coinTweenPanel) {
        Ref<CoinManager> self(this);
        coinTweenPanel->onReceivedCoin.emplace_back([self](int amount) {
            if (self) self->receivePayoutCoins(amount);
        });
    }
}

void CoinManager::showTotal() {
    if (coinCountText) coinCountText->setText(shortNumber(coin()));
}

void CoinManager::updateMoney(int value) {
    setCoin(ClampedInt::add(coin(), value));
    showTotal();
    storeTotal();
}

// Total 100 with 30 kept saves 130, while the counter still shows 100.
void CoinManager::storeTotal() {
    DataStore::setInt(NameCode::TotalMoney, ClampedInt::add(coin(), keptPayout_));
}

void CoinManager::keepPayout(int value) {
    keptPayout_ = std::max(value, 0);
    storeTotal();
}

// The kept part shrinks before updateMoney saves, so the stored sum stays level during a shower:
// with total 100 and 30 kept, a share of 3 leaves 103 and 27, still 130. In the other order that
// save would hold 133. Coins beyond what is kept, such as the one from showSingleCoin, are plain
// credit.
void CoinManager::receivePayoutCoins(int amount) {
    keptPayout_ -= std::clamp(amount, 0, keptPayout_);
    updateMoney(amount);
}

void CoinManager::moneyIconChangeScale() {
    auto& tweens = scene().service<TweenEngine>();
    // A punch in progress is neither restarted nor stacked.
    if (tweens.isTweening(*coinImage)) return;
    Ref<SceneObject> icon(coinImage);
    // The scale recorded at creation, not the current one, so repeated punches cannot make the
    // icon drift in size.
    const glm::vec3 rest = moneyIconStartScale;
    Ref<TweenEngine> engine(tweens);
    tweens.scaleTo(*icon, rest + glm::vec3(0.3f, 0.4f, 0.3f), 0.15f)
        .ease(EaseKind::OutSine)
        .onComplete([engine, icon, rest] {
            if (engine && icon) engine->scaleTo(*icon, rest, 0.1f).ease(EaseKind::OutSine);
        });
}

// Credits nothing itself: the panel hands out the value in shares, 100 over its 30 coins starting
// 3, 3, 4, and the last share is credited before the callback runs.
void CoinManager::showCoins(int value, std::function<void()> completedCallback) {
    coinTweenPanel->showCoins(coinStartPos->position(), *coinImage, value, 1, std::move(completedCallback),
                              1.0f);
}

void CoinManager::showSingleCoin(std::function<void()> completedCallback) {
    coinTweenPanel->showSingleCoin(coinStartPos->position(), *coinImage, 1, 0, 2.0f,
                                   std::move(completedCallback), 1.0f);
}

SceneObject& CoinManager::takeUICoin(const glm::vec2& at) {
    SceneObject& flying = PoolManager::release(NameCode::PoolUIMoney);
    flying.setParent(&UIManager::instance()->owner(), false);
    flying.setLayer(NameCode::LayerUI);
    UIRect* rect = flying.find<UIRect>();
    if (!rect) rect = &flying.add<UIRect>();
    rect->setAnchoredPosition3D({at.x, at.y, 0.0f});
    return flying;
}

// The price is credited even if the flying object is gone by now; only hiding it needs the object.
void CoinManager::land(const Ref<SceneObject>& flyingCoin, int price) {
    AudioManager::effect(BuiltInClip::Coin);
    moneyIconChangeScale();
    updateMoney(price);
    if (flyingCoin) flyingCoin->setOwnActive(false);
}

// Each coin is worth the full price, so 5 coins at price 2 bring 10. A flight takes 0.4 s but the
// next coin follows after 0.02 s, so flights overlap and the routine ends before the last coin
// lands.
Routine CoinManager::pickMoney(Ref<SceneObject> pos, int count, bool hide, int price) {
    const glm::vec2 at = TransformTools::worldPosToUI(pos->position());
    // The picked-up object vanishes before its first coin shows.
    if (hide) pos->setLocalScale(glm::vec3(0.0f));
    Ref<CoinManager> self(this);
    for (int i = 0; i < count; ++i) {
        Ref<SceneObject> flying(takeUICoin(at));
        const glm::vec3 end = coinImage->position();
        co_await seconds(0.15);
        if (flying)
            scene().service<TweenEngine>().moveTo(*flying, end, 0.4f).onComplete([self, flying, price] {
                if (self) self->land(flying, price);
            });
        co_await seconds(0.02);
    }
    VibratorManager::trigger(0);
}

Routine CoinManager::pickMoreMoney(Ref<SceneObject> centerPos, int moneyCount, int price) {
    coinList.clear();
    const glm::vec2 at = TransformTools::worldPosToUI(centerPos->position());
    auto& random = scene().random();
    for (int j = 0; j < moneyCount; ++j) {
        // Both offsets are drawn for every coin, the first too, which stays on the spot itself.
        const float a = static_cast<float>(random.range(-100, 99));
        const float b = static_cast<float>(random.range(-100, 99));
        coinList.emplace_back(&takeUICoin(j == 0 ? at : at + glm::vec2(a, b)));
    }
    co_await seconds(0.1);
    Ref<CoinManager> self(this);
    for (std::size_t i = 0; i < coinList.size(); ++i) {
        // A local copy, since the completion handler needs its own reference to this coin.
        Ref<SceneObject> flying = coinList[i];
        if (flying)
            scene()
                .service<TweenEngine>()
                .moveTo(*flying, coinImage->position(), 0.3f)
                .onComplete([self, flying, price] {
                    if (self) self->land(flying, price);
                });
        co_await seconds(0.05);
    }
}

}  // namespace sl
