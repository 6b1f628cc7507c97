// The lift obstacle: from "GameStart" on it moves up and down in an endless cycle.
#pragma once

#include "platform/core/Component.h"

namespace sl {

class Lift : public Component {
  public:
    float interval = 1;

    void move();

  protected:
    void onCreate() override { interval = 1; }
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace sl
