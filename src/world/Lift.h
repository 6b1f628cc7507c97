// The lift obstacle: from "GameStart" on it moves up and down in an endless cycle.
#pragma once

#include "world/ObstacleCycle.h"

namespace sl {

class Lift : public ObstacleCycle {
  public:
    void move() override;
};

}  // namespace sl
