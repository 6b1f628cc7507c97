#include "framework/Timer.h"

#include <climits>

#include "platform/core/Scene.h"

namespace sl {

namespace {

// Frame times are sums of float steps: a count within this of a due time has reached it.
constexpr double kSlack = 1e-6;

}  // namespace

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
    if (currentTime < delay - kSlack) return;
    const double due = lastTime + interval;
    if (currentTime < due - kSlack) return;
    // Ticks keep to their multiples of the interval, not to the frame that reached them, so frame
    // lengths that do not divide the interval cause no drift. A frame that passed a whole further
    // interval still ticks once, and the next tick is measured from it.
    lastTime = currentTime - due < interval - kSlack ? due : currentTime;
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
