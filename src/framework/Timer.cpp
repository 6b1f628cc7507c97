#include "framework/Timer.h"

#include <climits>

#include "platform/core/Scene.h"

namespace sl {

void Timer::set(bool isAutoStart, float newInterval, Action onIntervalAction) {
    isEnabled = isAutoStart;
    onIntervalEvent = {std::move(onIntervalAction)};
    interval = newInterval;
}

void Timer::set(float newInterval, bool waitToInvoke, Action onIntervalAction) {
    isEnabled = false;
    onIntervalEvent = {std::move(onIntervalAction)};
    interval = newInterval;
    isWaitToInvoke = waitToInvoke;
}

void Timer::set(float newInterval, int newRepeatCount, Action onIntervalAction, Action onCompleteAction) {
    isEnabled = true;
    onIntervalEvent = {std::move(onIntervalAction)};
    onCompleteEvent = {std::move(onCompleteAction)};
    interval = newInterval;
    repeatCount = newRepeatCount;
}

void Timer::toReset() {
    currentTime = 0;
    currentCount = 0;
    lastTime = 0;
    isCanToInvoke = false;
    isToInvoke = false;
}

void Timer::restart() {
    toReset();
    isEnabled = true;
}

void Timer::onFrame() {
    if (!isEnabled) return;
    if (isWaitToInvoke) {
        if (isCanToInvoke) {
            if (isToInvoke) {
                toInvokeIntervalEvent();
                isCanToInvoke = false;
                isToInvoke = false;
            }
            return;
        }
        if (isToInvoke) {
            // Asked before a tick was due: the request is dropped, and so is this frame's time.
            isToInvoke = false;
            return;
        }
    }
    addInterval(scene().clock().delta());
}

void Timer::addInterval(float deltaTime) {
    currentTime += deltaTime;
    if (currentTime < delay) return;
    if (currentTime - lastTime < interval) return;
    lastTime = currentTime;
    ++currentCount;
    if (repeatCount > 0) {
        toInvokeIntervalEvent();
        if (currentCount == repeatCount) {
            isEnabled = false;
            if (onCompleteCall) onCompleteCall(*this);
            for (const auto& action : onCompleteEvent)
                if (action) action();
        }
        return;
    }
    if (currentCount == INT_MAX) toReset();
    if (isWaitToInvoke)
        isCanToInvoke = true;
    else
        toInvokeIntervalEvent();
}

void Timer::toInvokeIntervalEvent() {
    if (onIntervalCall) onIntervalCall(*this);
    for (const auto& action : onIntervalEvent)
        if (action) action();
}

}  // namespace sl
