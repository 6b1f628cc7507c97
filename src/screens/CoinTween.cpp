#include "screens/CoinTween.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "presentation/TweenDriverCalls.h"
#include "presentation/TweenDrivers.h"

namespace sl {

void CoinTween::onCreate() {
    image = owner().find<Image>();
}

void CoinTween::move(int index_, const glm::vec3& startPos_, const glm::vec3& midPos_, SceneObject& target,
                     float accelerate_, std::function<void()> onComplete_, float tweenDuration_) {
    index = index_;
    startPos = startPos_;
    midPos = midPos_;
    targetTrans = &target;
    accelerate = accelerate_;
    onComplete = std::move(onComplete_);
    tweenDuration = tweenDuration_;
    owner().setOwnActive(true);
    // A coin handed out again must not be caught by the end of its last grow and fade.
    for (TweenDriverBase* driver : {static_cast<TweenDriverBase*>(owner().find<ScaleTweenDriver>()),
                                    static_cast<TweenDriverBase*>(owner().find<ColorTweenDriver>())})
        if (driver) {
            driver->tweenDuration = 0;
            driver->clearCompleteAction();
        }
    if (image) image->setColor(glm::vec4(1.0f));
    owner().setLocalScale(glm::vec3(1.35f));
    owner().setPosition(startPos);
    tweenTimer = 0;
}

glm::vec3 CoinTween::getBezierPos(float t, const glm::vec3& start, const glm::vec3& center,
                                  const glm::vec3& end) {
    const float u = 1 - t;
    return u * u * start + 2 * t * u * center + t * t * end;
}

void CoinTween::onFrame() {
    if (tweenTimer == tweenDuration) return;
    // Placed with the timer before it advances: the coin's last place is the curve point of the
    // frame before arrival, where it grows and fades.
    owner().setPosition(getBezierPos(tweenTimer / tweenDuration, startPos, midPos, targetTrans->position()));
    const float factor = accelerate == -1 ? 1 + 0.1f * static_cast<float>(index) : accelerate;
    tweenTimer = std::clamp(tweenTimer + scene().clock().delta() * factor, 0.0f, tweenDuration);
    if (tweenTimer == tweenDuration) arrive();
}

void CoinTween::arrive() {
    if (onComplete) onComplete();
    // The game's own constant-speed drivers grow and fade it where it landed.
    TweenDriverCalls::scaleAtSpeed(owner(), glm::vec3(1.8f), 0.3f);
    if (!image) {
        owner().setOwnActive(false);
        return;
    }
    Ref<SceneObject> coin(owner());
    TweenDriverCalls::fadeAtSpeed(*image, 0.0f, 0.3f).onComplete([coin] {
        if (coin) coin->setOwnActive(false);
    });
}

}  // namespace sl
