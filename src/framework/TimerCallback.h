// A callback that takes the timer that ticked or completed.
#pragma once

#include <functional>

namespace sl {

class Timer;
using TimerCallback = std::function<void(Timer&)>;

}  // namespace sl
