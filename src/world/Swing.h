// The swing obstacle: from "GameStart" on it turns back and forth between its rest angle and 0, endlessly.
#pragma once

#include "world/ObstacleCycle.h"

namespace sl {

class Swing : public ObstacleCycle {
  public:
    // Its rest angle about the forward axis, in degrees; it strikes down to 0 in `strikeTime` seconds
    // and swings back in `returnTime`.
    float angle = 90;
    float strikeTime = 1.5f;
    float returnTime = 3;

    void move() override;
    double cycleSeconds() const override { return 2.0 * interval + strikeTime + returnTime; }
};

}  // namespace sl
