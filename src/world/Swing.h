// The swing obstacle: from "GameStart" on it turns back and forth through 90 degrees, endlessly.
#pragma once

#include "world/ObstacleCycle.h"

namespace sl {

class Swing : public ObstacleCycle {
  public:
    void move() override;
};

}  // namespace sl
