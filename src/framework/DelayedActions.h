// Delayed actions: a routine that waits and then acts (it stops with the component it runs on),
// and a tween-driven repeat that belongs to no component.
#pragma once

#include <functional>

#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace sl {

class DelayedActions {
  public:
    // Run it on one of your own components: waits `delaySeconds` of game time, then runs `action`.
    static Routine delayToInvoke(std::function<void()> action, float delaySeconds);
    // Runs `action` at the end of each of `loopTimes` repetitions of `delayedTimer` seconds
    // (-1: for ever). Deactivating the caller does not stop it.
    static void tweenForDelay(Scene& scene, float delayedTimer, int loopTimes, std::function<void()> action);
    // Destroys the object that many seconds of game time from now, however its user fares meanwhile
    // (hit effects outlive the member or enemy that left them).
    static void destroyAfter(SceneObject& target, double seconds);
    // The same, writing "yeah" to the debug log.
    static void tweenForDelay(Scene& scene, float delayedTimer, int loopTimes);
};

}  // namespace sl
