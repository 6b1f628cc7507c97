// A frame-rate read-out for development, refreshed every updateTimeT seconds of unscaled time.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class FPS : public sl::Component {
  public:
    sl::Ref<sl::Text> fpsText;
    bool isShowFPS = true;
    float updateTimeT = 0.5f;
    int framesCount = 0;
    float accumTime = 0;
    float leftTime = 0;

    void ShowFps();

  protected:
    void onFrame() override;
};
