/*
 * Each activation grows the hint from zero and ends in a first tap; the timer's interval event
 * then repeats it. Both routes go through TipTap(), which replays two tweens prepared in
 * onCreate(), so creation must come before any tap.
 */
#include "screens/UIJumpCtrl.h"

#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

void UIJumpCtrl::onCreate() {
    Timer::onCreate();
    sl::Ref<UIJumpCtrl> self(this);
    onIntervalEvent.emplace_back([self] {
        if (self) self->TipTap();
    });
    interval = 2;
    isEnabled = true;
    _jumpTrans = &owner();
    auto& tweens = scene().service<sl::TweenEngine>();
    _btnTweener1 = tweens.punchScale(*_jumpTrans, {-0.1f, 0.2f, 1.0f}, 1.0f, 4, 1.0f).keepAfterEnd().pause();
    _btnTweener2 = tweens.punchMove(*_jumpTrans, {0.0f, 10.0f, 0.0f}, 1.0f, 4, 1.0f).keepAfterEnd().pause();
}

void UIJumpCtrl::onActivate() {
    Timer::onActivate();
    // The pop-in ends at 0.5 s and its 1 s tap at 1.5 s, before the timer's tap at 2 s.
    owner().setLocalScale(glm::vec3(0.0f));
    sl::Ref<UIJumpCtrl> self(this);
    scene()
        .service<sl::TweenEngine>()
        .scaleTo(owner(), 1.0f, 0.5f)
        .ease(sl::EaseKind::OutBack)
        .onComplete([self] {
            if (self) self->TipTap();
        });
    // Every showing starts the 2 s rhythm from zero.
    ToReset();
    isEnabled = true;
}

void UIJumpCtrl::TipTap() {
    _btnTweener1.restart();
    _btnTweener2.restart();
}
