// Where raw input comes from (the desktop's event queue, a script, a bot). The input service
// polls each source once, at the start of every frame.
#pragma once

#include <vector>

#include "platform/input/InputEvent.h"

namespace sl {

class InputSource {
  public:
    virtual ~InputSource() = default;

    // Appends, in the order they happened, the events that arrived up to `gameTime` (the game time
    // of the frame being started) and were not reported before.
    virtual void poll(double gameTime, std::vector<InputEvent>& out) = 0;
};

}  // namespace sl
