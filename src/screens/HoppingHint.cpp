/*
 * Builds a scale punch and a move punch once, then replays both together from tipTap. The base
 * timer reaches tipTap through its interval event, and each showing adds one more call when the
 * pop-in ends.
 */
#include "screens/HoppingHint.h"

#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

void HoppingHint::onCreate() {
    Timer::onCreate();
    Ref<HoppingHint> self(this);
    onIntervalEvent.emplace_back([self] {
        if (self) self->tipTap();
    });
    interval = 2;
    isEnabled = true;
    _jumpTrans = &owner();
    auto& tweens = scene().service<TweenEngine>();
    _btnTweener1 = tweens.punchScale(*_jumpTrans, {-0.1f, 0.2f, 1.0f}, 1.0f, 4, 1.0f).keepAfterEnd().pause();
    _btnTweener2 = tweens.punchMove(*_jumpTrans, {0.0f, 10.0f, 0.0f}, 1.0f, 4, 1.0f).keepAfterEnd().pause();
}

void HoppingHint::onActivate() {
    Timer::onActivate();
    owner().setLocalScale(glm::vec3(0.0f));
    Ref<HoppingHint> self(this);
    // The first hop waits for the pop-in to finish, because the pop-in and the squash both drive
    // this object's scale.
    scene().service<TweenEngine>().scaleTo(owner(), 1.0f, 0.5f).ease(EaseKind::OutBack).onComplete([self] {
        if (self) self->tipTap();
    });
    // Every showing starts the 2 s rhythm from zero.
    toReset();
    isEnabled = true;
}

void HoppingHint::tipTap() {
    _btnTweener1.restart();
    _btnTweener2.restart();
}

}  // namespace sl
