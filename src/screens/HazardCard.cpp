/*
 * Pops a hint card in from nothing and shrinks it away again by tweening its object's scale, each
 * tween replacing one that still runs.
 */
#include "screens/HazardCard.h"

#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

void HazardCard::onCreate() {
    owner().setLocalScale(glm::vec3(0.0f));
}

bool HazardCard::startTask(Tracked*) {
    auto& tweens = scene().service<TweenEngine>();
    // A shrink still running would otherwise pull the scale against the pop.
    tweens.killTweensOf(owner());
    owner().setLocalScale(glm::vec3(0.0f));
    tweens.scaleTo(owner(), 1.0f, kPopSeconds).ease(EaseKind::OutBack);
    return true;
}

bool HazardCard::completedTask(Tracked*) {
    return true;
}

void HazardCard::shrink() {
    auto& tweens = scene().service<TweenEngine>();
    tweens.killTweensOf(owner());
    tweens.scaleTo(owner(), 0.0f, kShrinkSeconds).ease(EaseKind::InQuad);
}

}  // namespace sl
