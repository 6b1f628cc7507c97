// A frame-rate read-out for development, refreshed every updateTimeT seconds of unscaled time.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace sl {

class FpsReadout : public Component {
  public:
    Ref<Text> fpsText;
    bool isShowFPS = true;
    float updateTimeT = 0.5f;
    int framesCount = 0;
    float accumTime = 0;
    float leftTime = 0;

    void showFps();

  protected:
    void onFrame() override;
};

}  // namespace sl
