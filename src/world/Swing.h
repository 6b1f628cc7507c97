// The swing obstacle: from "GameStart" on it turns back and forth through 90 degrees, endlessly.
#pragma once

#include "platform/core/Component.h"

namespace sl {

class Swing : public Component {
  public:
    float interval = 1;

    void move();

  protected:
    void onCreate() override { interval = 1; }
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace sl
