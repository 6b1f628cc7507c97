#include "screens/TapToStart.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

namespace {

// A wait until the tween has run its course (or was killed). Awaited by name: a temporary that
// holds a tween inside a co_await expression is not safe with every compiler this game builds with.
RoutineAwait finished(const Tween& tween) {
    return until([tween] { return !tween.alive(); });
}

}  // namespace

void TapToStart::onFirstFrame() {
    startScale = owner().localScale();
    startRoutine(pulseScale());
}

void TapToStart::onFrame() {
    // Any press counts, one that lands on a button too: the element only invites the first touch.
    const auto* input = scene().findService<Input>();
    if (input && input->pointerPressed()) owner().setOwnActive(false);
}

Routine TapToStart::pulseScale() {
    auto& tweens = scene().service<TweenEngine>();
    for (;;) {
        RoutineAwait grown = finished(tweens.scaleTo(owner(), startScale + glm::vec3(0.08f), 0.45f));
        co_await grown;
        RoutineAwait shrunk = finished(tweens.scaleTo(owner(), startScale, 0.45f));
        co_await shrunk;
    }
}

Routine TapToStart::Hand() {
    auto& tweens = scene().service<TweenEngine>();
    for (;;) {
        RoutineAwait left = finished(tweens.moveAxisTo(owner(), Axis::X, -122.0f, 0.45f, Space::Local));
        co_await left;
        RoutineAwait right = finished(tweens.moveAxisTo(owner(), Axis::X, 138.0f, 0.45f, Space::Local));
        co_await right;
    }
}

}  // namespace sl
