// The lift obstacle: from "GameStart" on it moves up and down in an endless cycle.
#pragma once

#include "world/ObstacleCycle.h"

namespace sl {

class Lift : public ObstacleCycle {
  public:
    // The world heights of its two ends, and the seconds one move between them takes.
    float low = 0.7f;
    float high = 2.8f;
    float moveTime = 2;

    void move() override;
    double cycleSeconds() const override { return 2.0 * (interval + moveTime); }
};

}  // namespace sl
