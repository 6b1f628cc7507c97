#include "screens/Hand.h"

#include "framework/TransformTools.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UIRect.h"

void Hand::onFirstFrame() {
    startScale = owner().localScale();
    owner().setLocalScale(glm::vec3(0.0f));
}

void Hand::SetPos(const glm::vec3& pos, bool isGUIPos) {
    const glm::vec2 at = isGUIPos ? glm::vec2(pos) : TransformTools::WorldPosToUI(pos);
    if (auto* rect = owner().find<sl::UIRect>()) rect->setAnchoredPosition(at);
}

void Hand::Show(const glm::vec3& pos, bool isGUIPos) {
    SetPos(pos, isGUIPos);
    sl::Ref<Hand> self(this);
    scene().service<sl::TweenEngine>().scaleTo(owner(), 1.0f, 0.35f).onComplete([self] {
        if (self && self->activeAndEnabled()) self->startRoutine(self->M_Scale());
    });
}

void Hand::Hide() {
    stopRoutines();
    auto& tweens = scene().service<sl::TweenEngine>();
    tweens.killTweensOf(owner());
    tweens.scaleTo(owner(), 0.0f, 0.35f);
}

sl::Routine Hand::M_Scale() {
    auto& tweens = scene().service<sl::TweenEngine>();
    for (;;) {
        // Named waits: a temporary that holds a tween inside a co_await expression is not safe
        // with every compiler this game builds with.
        const sl::Tween grow = tweens.scaleTo(owner(), startScale + glm::vec3(0.08f), 0.45f);
        sl::RoutineAwait grown = sl::until([grow] { return !grow.alive(); });
        co_await grown;
        const sl::Tween back = tweens.scaleTo(owner(), startScale, 0.45f);
        sl::RoutineAwait shrunk = sl::until([back] { return !back.alive(); });
        co_await shrunk;
    }
}
