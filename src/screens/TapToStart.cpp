#include "screens/TapToStart.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenEngine.h"

namespace {

// A wait until the tween has run its course (or was killed). Awaited by name: a temporary that
// holds a tween inside a co_await expression is not safe with every compiler this game builds with.
sl::RoutineAwait finished(const sl::Tween& tween) {
    return sl::until([tween] { return !tween.alive(); });
}

}  // namespace

void TapToStart::onFirstFrame() {
    startScale = owner().localScale();
    startRoutine(M_Scale());
}

void TapToStart::onFrame() {
    // Any press counts, one that lands on a button too: the element only invites the first touch.
    const auto* input = scene().findService<sl::Input>();
    if (input && input->pointerPressed()) owner().setOwnActive(false);
}

sl::Routine TapToStart::M_Scale() {
    auto& tweens = scene().service<sl::TweenEngine>();
    for (;;) {
        sl::RoutineAwait grown = finished(tweens.scaleTo(owner(), startScale + glm::vec3(0.08f), 0.45f));
        co_await grown;
        sl::RoutineAwait shrunk = finished(tweens.scaleTo(owner(), startScale, 0.45f));
        co_await shrunk;
    }
}

sl::Routine TapToStart::Hand() {
    auto& tweens = scene().service<sl::TweenEngine>();
    for (;;) {
        sl::RoutineAwait left =
            finished(tweens.moveAxisTo(owner(), sl::Axis::X, -122.0f, 0.45f, sl::Space::Local));
        co_await left;
        sl::RoutineAwait right =
            finished(tweens.moveAxisTo(owner(), sl::Axis::X, 138.0f, 0.45f, sl::Space::Local));
        co_await right;
    }
}
