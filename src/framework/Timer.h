// A per-frame interval timer in game time: an optional start delay, an optional number of ticks
// with a completion event, and a held-tick mode in which a due tick waits until its owner asks.
#pragma once

#include <functional>
#include <vector>

#include "framework/TimerCallback.h"
#include "platform/core/Component.h"

namespace sl {

class Timer : public Component {
  public:
    using Action = std::function<void()>;

    float delay = 0;
    float interval = 1;
    int repeatCount = -1;  // 0 or less: endless
    // Counted time and the time of the last tick, in double: a float sum of 1/60 s frames falls
    // short of 2 s at frame 120 and drifts further with every tick.
    double currentTime = 0;
    int currentCount = 0;
    double lastTime = 0;
    std::vector<Action> onIntervalEvent;
    std::vector<Action> onCompleteEvent;
    TimerCallback onIntervalCall;
    TimerCallback onCompleteCall;
    bool isEnabled = false;
    bool isWaitToInvoke = false;
    bool isCanToInvoke = false;
    bool isToInvoke = false;

    void set(bool isAutoStart, float interval, Action onIntervalAction);
    void set(float interval, bool isWaitToInvoke, Action onIntervalAction);
    void set(float interval, int repeatCount, Action onIntervalAction, Action onCompleteAction);
    void markToInvoke() { isToInvoke = true; }
    void toStart() { isEnabled = true; }
    void stop() { isEnabled = false; }
    void toReset();
    void restart();
    void addInterval(float deltaTime);
    void toInvokeIntervalEvent();

  protected:
    void onFrame() override;
};

}  // namespace sl
