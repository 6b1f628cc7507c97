// A hint that pops in when shown and then gives a springy squash and hop every 2 s, timed by
// the interval timer it is built on.
#pragma once

#include "framework/Timer.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

class UIJumpCtrl : public Timer {
  public:
    UIJumpCtrl() {
        interval = 1;
        repeatCount = -1;
    }

    sl::Ref<sl::SceneObject> _jumpTrans;
    // Prepared once, paused, and kept after they end so every tap replays them.
    sl::Tween _btnTweener1;
    sl::Tween _btnTweener2;

    void TipTap();

  protected:
    void onCreate() override;
    void onActivate() override;
};
