/*
 * Runs actions later, either in a routine or on the scene's tween engine. The tween versions use
 * tweens purely as timers.
 */
#include "framework/DelayedActions.h"

#include <string>

#include "platform/core/DecimalText.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

// Both parameters are taken by value because the routine outlives the call that starts it.
Routine DelayedActions::delayToInvoke(std::function<void()> action, float delaySeconds) {
    co_await seconds(delaySeconds);
    if (action) action();
}

void DelayedActions::tweenForDelay(Scene& scene, float delayedTimer, int loopTimes,
                                   std::function<void()> action) {
    // The tween's value goes nowhere; its loop ends are the clock, so 0.5 seconds with 2 loops
    // acts at 0.5 and 1.0.
    scene.service<TweenEngine>().numberTo(0, 1, delayedTimer, [](float) {}).loops(loopTimes).onLoop([action] {
        if (action) action();
    });
}

void DelayedActions::tweenForDelay(Scene& scene, float delayedTimer, int loopTimes) {
    char seconds[32];
    const char* end = formatShortest(seconds, seconds + sizeof seconds, delayedTimer).ptr;
    const std::string line =
        "yeah: the delay of " + std::string(seconds, static_cast<std::size_t>(end - seconds)) + " s is over";
    tweenForDelay(scene, delayedTimer, loopTimes, [line] { Log::debug("delay", line); });
}

void DelayedActions::destroyAfter(SceneObject& target, double seconds) {
    // The Ref is tested when the time comes, since the object may have been destroyed earlier.
    Ref<SceneObject> ref(target);
    target.scene().service<TweenEngine>().callAfter(
        seconds,
        [ref] {
            if (ref) ref->destroy();
        },
        ref);
}

}  // namespace sl
