// A hint that pops in when shown and then gives a springy squash and hop every 2 s, timed by
// the interval timer it is built on.
#pragma once

#include "framework/Timer.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

namespace sl {

class HoppingHint : public Timer {
  public:
    HoppingHint() {
        interval = 1;
        repeatCount = -1;
    }

    Ref<SceneObject> _jumpTrans;
    // Prepared once, paused, and kept after they end so every tap replays them.
    Tween _btnTweener1;
    Tween _btnTweener2;

    void tipTap();

  protected:
    void onCreate() override;
    void onActivate() override;
};

}  // namespace sl
