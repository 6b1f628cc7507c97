// The lift obstacle: from "GameStart" on it moves up and down in an endless cycle.
#pragma once

#include "platform/core/Component.h"

class Obstacle_1 : public sl::Component {
  public:
    float interval = 1;

    void Move();

  protected:
    void onCreate() override { interval = 1; }
    void onActivate() override;
    void onDeactivate() override;
};
