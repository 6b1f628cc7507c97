/*
 * Offers delayed and repeated actions outside the namespace, using a coroutine wait or the tween
 * engine as a timer. An empty action is accepted and simply does nothing.
 */
#include "framework/ExtendTools.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenEngine.h"

sl::Routine ExtendTools::DelayToInvoke(std::function<void()> action, float delaySeconds) {
    co_await sl::seconds(delaySeconds);
    if (action) action();
}

void ExtendTools::TweenForDelay(sl::Scene& scene, float delayedTimer, int loopTimes,
                                std::function<void()> action) {
    // The number callback is empty because only the loop ends are used: 0.5 seconds with 4 loops
    // acts four times over 2 seconds.
    scene.service<sl::TweenEngine>()
        .numberTo(0, 1, delayedTimer, [](float) {})
        .loops(loopTimes)
        .onLoop([action] {
            if (action) action();
        });
}

void ExtendTools::TweenForDelay(sl::Scene& scene, float delayedTimer, int loopTimes) {
    TweenForDelay(scene, delayedTimer, loopTimes, [] { sl::Log::debug("yeah"); });
}

void ExtendTools::DestroyAfter(sl::SceneObject& target, double seconds) {
    // The Ref lets the callback notice a target that was destroyed earlier and skip it.
    sl::Ref<sl::SceneObject> ref(target);
    target.scene().service<sl::TweenEngine>().callAfter(
        seconds,
        [ref] {
            if (ref) ref->destroy();
        },
        ref);
}
