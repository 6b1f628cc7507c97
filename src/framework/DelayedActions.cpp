#include "framework/DelayedActions.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

Routine DelayedActions::delayToInvoke(std::function<void()> action, float delaySeconds) {
    co_await seconds(delaySeconds);
    if (action) action();
}

void DelayedActions::tweenForDelay(Scene& scene, float delayedTimer, int loopTimes,
                                   std::function<void()> action) {
    scene.service<TweenEngine>().numberTo(0, 1, delayedTimer, [](float) {}).loops(loopTimes).onLoop([action] {
        if (action) action();
    });
}

void DelayedActions::tweenForDelay(Scene& scene, float delayedTimer, int loopTimes) {
    tweenForDelay(scene, delayedTimer, loopTimes, [] { Log::debug("delay", "yeah"); });
}

void DelayedActions::destroyAfter(SceneObject& target, double seconds) {
    Ref<SceneObject> ref(target);
    target.scene().service<TweenEngine>().callAfter(
        seconds,
        [ref] {
            if (ref) ref->destroy();
        },
        ref);
}

}  // namespace sl
