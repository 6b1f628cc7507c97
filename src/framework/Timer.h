// A per-frame interval timer in game time: an optional start delay, an optional number of ticks
// with a completion event, and a held-tick mode in which a due tick waits until its owner asks.
#pragma once

#include <functional>
#include <vector>

#include "framework/TimerCallback.h"
#include "platform/core/Component.h"

class Timer : public sl::Component {
  public:
    using Action = std::function<void()>;

    float delay = 0;
    float interval = 1;
    int repeatCount = -1;  // 0 or less: endless
    float currentTime = 0;
    int currentCount = 0;
    float lastTime = 0;
    std::vector<Action> onIntervalEvent;
    std::vector<Action> onCompleteEvent;
    TimerCallback onIntervalCall;
    TimerCallback onCompleteCall;
    bool isEnabled = false;
    bool isWaitToInvoke = false;
    bool isCanToInvoke = false;
    bool isToInvoke = false;

    void Set(bool isAutoStart, float interval, Action onIntervalAction);
    void Set(float interval, bool isWaitToInvoke, Action onIntervalAction);
    void Set(float interval, int repeatCount, Action onIntervalAction, Action onCompleteAction);
    void IsToInvoke() { isToInvoke = true; }
    void ToStart() { isEnabled = true; }
    void Stop() { isEnabled = false; }
    void ToReset();
    void Restart();
    void AddInterval(float deltaTime);
    void ToInvokeIntervalEvent();

  protected:
    void onFrame() override;
};
