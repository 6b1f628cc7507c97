#include "screens/CoinManager.h"

#include <string>

#include "framework/DataStore.h"
#include "framework/LPoolManager.h"
#include "framework/NameCode.h"
#include "framework/TransformTools.h"
#include "framework/UIManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UIRect.h"
#include "screens/ClampedInt.h"

void CoinManager::onCreate() {
    SingletonManager<CoinManager>::onCreate();
    coin = DataStore::GetInt(NameCode::TotalMoney, 0);
    ShowTotal();
    if (coinImage) startScale_MoneyIcon = coinImage->localScale();
    if (coinTweenPanel) {
        sl::Ref<CoinManager> self(this);
        coinTweenPanel->onReceivedCoin.emplace_back([self](int amount) {
            if (self) self->UpdateMoney(amount);
        });
    }
}

void CoinManager::ShowTotal() {
    if (coinCountText) coinCountText->setText(std::to_string(coin));
}

void CoinManager::UpdateMoney(int value) {
    coin = ClampedInt::Add(coin, value);
    ShowTotal();
    DataStore::SetInt(NameCode::TotalMoney, coin);
}

void CoinManager::MoneyIconChangeScale() {
    auto& tweens = scene().service<sl::TweenEngine>();
    // A punch in progress is neither restarted nor stacked.
    if (tweens.isTweening(*coinImage)) return;
    sl::Ref<sl::SceneObject> icon(coinImage);
    const glm::vec3 rest = startScale_MoneyIcon;
    sl::Ref<sl::TweenEngine> engine(tweens);
    tweens.scaleTo(*icon, rest + glm::vec3(0.3f, 0.4f, 0.3f), 0.15f)
        .ease(sl::EaseKind::OutSine)
        .onComplete([engine, icon, rest] {
            if (engine && icon) engine->scaleTo(*icon, rest, 0.1f).ease(sl::EaseKind::OutSine);
        });
}

void CoinManager::ShowCoins(int value, std::function<void()> completedCallback) {
    coinTweenPanel->ShowCoins(coinStartPos->position(), *coinImage, value, 1, std::move(completedCallback),
                              1.0f);
}

void CoinManager::ShowSingleCoin(std::function<void()> completedCallback) {
    coinTweenPanel->ShowSingleCoin(coinStartPos->position(), *coinImage, 1, 0, 2.0f,
                                   std::move(completedCallback), 1.0f);
}

sl::SceneObject& CoinManager::TakeUICoin(const glm::vec2& at) {
    sl::SceneObject& flying = LPoolManager::Release(NameCode::PoolUIMoney);
    flying.setParent(&UIManager::Instance()->owner(), false);
    flying.setLayer(NameCode::LayerUI);
    sl::UIRect* rect = flying.find<sl::UIRect>();
    if (!rect) rect = &flying.add<sl::UIRect>();
    rect->setAnchoredPosition3D({at.x, at.y, 0.0f});
    return flying;
}

void CoinManager::Land(const sl::Ref<sl::SceneObject>& flyingCoin, int price) {
    MoneyIconChangeScale();
    UpdateMoney(price);
    if (flyingCoin) flyingCoin->setOwnActive(false);
}

sl::Routine CoinManager::PickMoney(sl::Ref<sl::SceneObject> pos, int count, bool hide, int price) {
    const glm::vec2 at = TransformTools::WorldPosToUI(pos->position());
    // The picked-up object vanishes before its first coin shows.
    if (hide) pos->setLocalScale(glm::vec3(0.0f));
    sl::Ref<CoinManager> self(this);
    for (int i = 0; i < count; ++i) {
        sl::Ref<sl::SceneObject> flying(TakeUICoin(at));
        const glm::vec3 end = coinImage->position();
        co_await sl::seconds(0.15);
        if (flying)
            scene().service<sl::TweenEngine>().moveTo(*flying, end, 0.4f).onComplete([self, flying, price] {
                if (self) self->Land(flying, price);
            });
        co_await sl::seconds(0.02);
    }
    VibratorManager::Trigger(0);
}

sl::Routine CoinManager::PickMoreMoney(sl::Ref<sl::SceneObject> centerPos, int moneyCount, int price) {
    coinList.clear();
    const glm::vec2 at = TransformTools::WorldPosToUI(centerPos->position());
    auto& random = scene().random();
    for (int j = 0; j < moneyCount; ++j) {
        // Both offsets are drawn for every coin, the first too, which stays on the spot itself.
        const float a = static_cast<float>(random.range(-100, 99));
        const float b = static_cast<float>(random.range(-100, 99));
        coinList.emplace_back(&TakeUICoin(j == 0 ? at : at + glm::vec2(a, b)));
    }
    co_await sl::seconds(0.1);
    sl::Ref<CoinManager> self(this);
    for (std::size_t i = 0; i < coinList.size(); ++i) {
        sl::Ref<sl::SceneObject> flying = coinList[i];
        if (flying)
            scene()
                .service<sl::TweenEngine>()
                .moveTo(*flying, coinImage->position(), 0.3f)
                .onComplete([self, flying, price] {
                    if (self) self->Land(flying, price);
                });
        co_await sl::seconds(0.05);
    }
}
