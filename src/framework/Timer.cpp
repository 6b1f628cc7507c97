#include "framework/Timer.h"

#include <climits>

#include "platform/core/Scene.h"

void Timer::Set(bool isAutoStart, float newInterval, Action onIntervalAction) {
    isEnabled = isAutoStart;
    onIntervalEvent = {std::move(onIntervalAction)};
    interval = newInterval;
}

void Timer::Set(float newInterval, bool waitToInvoke, Action onIntervalAction) {
    isEnabled = false;
    onIntervalEvent = {std::move(onIntervalAction)};
    interval = newInterval;
    isWaitToInvoke = waitToInvoke;
}

void Timer::Set(float newInterval, int newRepeatCount, Action onIntervalAction, Action onCompleteAction) {
    isEnabled = true;
    onIntervalEvent = {std::move(onIntervalAction)};
    onCompleteEvent = {std::move(onCompleteAction)};
    interval = newInterval;
    repeatCount = newRepeatCount;
}

void Timer::ToReset() {
    currentTime = 0;
    currentCount = 0;
    lastTime = 0;
    isCanToInvoke = false;
    isToInvoke = false;
}

void Timer::Restart() {
    ToReset();
    isEnabled = true;
}

void Timer::onFrame() {
    if (!isEnabled) return;
    if (isWaitToInvoke) {
        if (isCanToInvoke) {
            if (isToInvoke) {
                ToInvokeIntervalEvent();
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
    AddInterval(scene().clock().delta());
}

void Timer::AddInterval(float deltaTime) {
    currentTime += deltaTime;
    if (currentTime < delay) return;
    if (currentTime - lastTime < interval) return;
    lastTime = currentTime;
    ++currentCount;
    if (repeatCount > 0) {
        ToInvokeIntervalEvent();
        if (currentCount == repeatCount) {
            isEnabled = false;
            if (onCompleteCall) onCompleteCall(*this);
            for (const auto& action : onCompleteEvent)
                if (action) action();
        }
        return;
    }
    if (currentCount == INT_MAX) ToReset();
    if (isWaitToInvoke)
        isCanToInvoke = true;
    else
        ToInvokeIntervalEvent();
}

void Timer::ToInvokeIntervalEvent() {
    if (onIntervalCall) onIntervalCall(*this);
    for (const auto& action : onIntervalEvent)
        if (action) action();
}
