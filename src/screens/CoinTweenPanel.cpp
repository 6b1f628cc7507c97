#include "screens/CoinTweenPanel.h"

#include <cstdint>

#include "framework/AudioManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace sl {

void CoinTweenPanel::onCreate() {
    coinTweens.clear();
    for (CoinTween* coin : owner().findAllBelow<CoinTween>(true)) coinTweens.emplace_back(coin);
    tweenParentTrans = owner().findChild("Coins");
    bezierControlPoint = owner().findChild("BezierControlPoint");
    if (SceneObject* temp = owner().findChild("TempRect")) tempRect = temp->find<UIRect>();
    // Every canvas of this game is drawn straight onto the screen.
    canvasRenderMode = CanvasRenderMode::Overlay;
}

std::vector<CoinTween*> CoinTweenPanel::getTweenList(int count) {
    std::vector<CoinTween*> out;
    for (const auto& coin : coinTweens) {
        if (static_cast<int>(out.size()) >= count) break;
        // An inactive coin is free. One that has landed stays taken until its fade ends, because
        // only then does CoinTween switch it off.
        if (coin && !coin->owner().active()) out.push_back(coin.get());
    }
    // Makes up the shortfall, so the result holds exactly `count` coins for a positive count: with
    // 12 free and 30 wanted, 18 are made and stay in coinTweens for later showers.
    while (static_cast<int>(out.size()) < count) {
        SceneObject& made = scene().instantiate(coinTweenTemplate, tweenParentTrans.get());
        CoinTween* coin = made.find<CoinTween>();
        if (!coin) coin = &made.add<CoinTween>();
        coinTweens.emplace_back(coin);
        out.push_back(coin);
    }
    return out;
}

// Draws anew on each call, so the coins of one shower get separate curves although they share
// start, target and type.
glm::vec3 CoinTweenPanel::getBezierPosByType(int typeIndex) {
    const glm::vec3 p = bezierControlPoint->position();
    auto& random = scene().random();
    // Offsets are authored for the 1080 × 1920 reference screen: a canvas scaled to a smaller
    // screen bends its curves by the same share of the screen.
    float k = 1;
    if (canvasRenderMode != CanvasRenderMode::OverlayCamera) {
        const Canvas* canvas = UIRect::canvasOf(owner());
        // With a scale factor of 0.5, k is 50: a type 1 draw of dx = 1.5 and dy = -2 shifts the
        // point by (75, -100). Without a canvas the factor counts as 1.
        k = 100 * (canvas ? canvas->scaleFactor() : 1.0f);
    }
    float dx = 0, dy = 0;
    // The whole-number ranges given with the larger bound first leave that bound out.
    switch (typeIndex) {
        case 1:
            dx = random.range(-1.5f, 1.5f);
            dy = static_cast<float>(random.range(-2, -1));
            break;
        case 2:
            dx = static_cast<float>(random.range(-3, 2));
            dy = static_cast<float>(random.range(-3, -1));
            break;
        case 3:
            dx = static_cast<float>(random.range(-6, 5));
            dy = static_cast<float>(random.range(-3, 2));
            break;
        case 4:
            dx = static_cast<float>(random.range(-6, 5));
            dy = static_cast<float>(random.range(-3, -1));
            break;
        case 5:
            dx = static_cast<float>(random.range(-6, 6));
            dy = static_cast<float>(random.range(-8, -1));
            break;
        // Any other type, such as the 0 used for CoinManager's single coin, keeps the control
        // point where it is.
        default:
            break;
    }
    return p + glm::vec3(k * dx, k * dy, 0.0f);
}

void CoinTweenPanel::increaseCoin(int coin) {
    // A copy: a handler may subscribe another one while it runs.
    const auto handlers = onReceivedCoin;
    for (const auto& handler : handlers)
        if (handler) handler(coin);
}

void CoinTweenPanel::onTweenCompleted(int index, int credit, const std::function<void()>& returnAction) {
    AudioManager::effect(BuiltInClip::Coin);
    increaseCoin(credit);
    if (index == 0 && returnAction) returnAction();
}

int CoinTweenPanel::showerShare(int amount, int count, int index) {
    // What the first k landed coins carry together, rounded towards zero; each coin carries the
    // step from k to k + 1, so the shares add up to the amount exactly.
    const auto landedBy = [amount, count](std::int64_t k) { return k * amount / count; };
    const std::int64_t rank = count - 1 - index;  // 0 lands first
    return static_cast<int>(landedBy(rank + 1) - landedBy(rank));
}

void CoinTweenPanel::showCoins(const glm::vec3& startPos, SceneObject& targetTrans, int coinAmount, int type,
                               std::function<void()> onComplete, float duration) {
    const std::vector<CoinTween*> coins = getTweenList(ShowerSize);
    const int n = static_cast<int>(coins.size());
    // Coin i flies at 1 + 0.1 i times the speed: the last index lands first, coin 0 last.
    Ref<CoinTweenPanel> self(this);
    for (int i = 0; i < n; ++i) {
        const int credit = showerShare(coinAmount, n, i);
        coins[static_cast<std::size_t>(i)]->move(
            i, startPos, getBezierPosByType(type), targetTrans, -1,
            [self, i, credit, onComplete] {
                if (self) self->onTweenCompleted(i, credit, onComplete);
            },
            duration);
    }
}

void CoinTweenPanel::showCoins(const glm::vec2& anchorPos, SceneObject& targetTrans, int coinAmount, int type,
                               std::function<void()> onComplete, float duration) {
    showCoins(anchorToWorld(anchorPos), targetTrans, coinAmount, type, std::move(onComplete), duration);
}

CoinTween& CoinTweenPanel::showSingleCoin(const glm::vec3& startPos, SceneObject& targetTrans, int coinAmount,
                                          int type, float acce, std::function<void()> onComplete,
                                          float duration) {
    CoinTween& coin = *getTweenList(1).front();
    Ref<CoinTweenPanel> self(this);
    coin.move(
        0, startPos, getBezierPosByType(type), targetTrans, acce,
        [self, coinAmount, onComplete] {
            // Only the credit needs the panel; unlike in a shower, the callback runs even when the
            // panel is gone.
            if (self) self->increaseCoin(coinAmount);
            if (onComplete) onComplete();
        },
        duration);
    return coin;
}

CoinTween& CoinTweenPanel::showSingleCoin(const glm::vec2& anchorPos, SceneObject& targetTrans,
                                          int coinAmount, int type, float acce,
                                          std::function<void()> onComplete, float duration) {
    return showSingleCoin(anchorToWorld(anchorPos), targetTrans, coinAmount, type, acce,
                          std::move(onComplete), duration);
}

glm::vec3 CoinTweenPanel::anchorToWorld(const glm::vec2& anchorPos) {
    // tempRect serves as a probe: placing it at the anchored spot and reading its world position
    // converts the point. Each call moves it again, so the result is returned as a value.
    tempRect->setAnchoredPosition(anchorPos);
    return tempRect->owner().position();
}

}  // namespace sl
