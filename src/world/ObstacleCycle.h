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
    // Seconds one cycle takes, rests included: from its second cycle on the obstacle is where it
    // was a cycle earlier (the first starts from where the level put it).
    virtual double cycleSeconds() const = 0;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace sl
