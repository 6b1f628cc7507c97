// The base of the level's moving obstacles: from "GameStart" on, each runs one cycle of its motion
// after another, resting `interval` seconds before each move.
#pragma once

#include "platform/core/Component.h"

namespace sl {

class ObstacleCycle : public Component {
  public:
    float interval = 1;

    // Runs one cycle; the next one starts as it ends, from wherever this one left the obstacle.
    virtual void move() = 0;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace sl
