/*
 * Grows the hand from nothing at a given spot, pulses it, and shrinks it away again. The pulse is
 * an endless routine that starts one scale tween after another, so ending it takes both stopping
 * the routine and killing the tween in flight.
 */
#include "screens/Hand.h"

#include "framework/TransformTools.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UIRect.h"

namespace sl {

void Hand::onFirstFrame() {
    // Read before the scale is zeroed: pulseScale swings between this value and 0.08 above it.
    startScale = owner().localScale();
    owner().setLocalScale(glm::vec3(0.0f));
}

void Hand::setPos(const glm::vec3& pos, bool isGUIPos) {
    const glm::vec2 at = isGUIPos ? glm::vec2(pos) : TransformTools::worldPosToUI(pos);
    if (auto* rect = owner().find<UIRect>()) rect->setAnchoredPosition(at);
}

void Hand::show(const glm::vec3& pos, bool isGUIPos) {
    setPos(pos, isGUIPos);
    Ref<Hand> self(this);
    scene().service<TweenEngine>().scaleTo(owner(), 1.0f, 0.35f).onComplete([self] {
        if (self && self->activeAndEnabled()) self->startRoutine(self->pulseScale());
    });
}

void Hand::hide() {
    // The routine has to stop first: a killed tween ends its wait, and a live pulse would then
    // start its next tween against the shrink below.
    stopRoutines();
    auto& tweens = scene().service<TweenEngine>();
    tweens.killTweensOf(owner());
    tweens.scaleTo(owner(), 0.0f, 0.35f);
}

Routine Hand::pulseScale() {
    auto& tweens = scene().service<TweenEngine>();
    for (;;) {
        // Named waits: a temporary that holds a tween inside a co_await expression is not safe
        // with every compiler this game builds with.
        const Tween grow = tweens.scaleTo(owner(), startScale + glm::vec3(0.08f), 0.45f);
        RoutineAwait grown = until([grow] { return !grow.alive(); });
        co_await grown;
        const Tween back = tweens.scaleTo(owner(), startScale, 0.45f);
        RoutineAwait shrunk = until([back] { return !back.alive(); });
        co_await shrunk;
    }
}

}  // namespace sl
