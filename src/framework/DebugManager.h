// Development aids: the debug-log switch and the D key that wipes the saved game.
#pragma once

#include "framework/RegisteredManager.h"

namespace sl {

class DebugManager : public RegisteredManager {
  public:
    bool logEnabled = true;
    // The D key wipes every stored key; a stray key press must never cost a player their progress,
    // so it works only in development runs (DevMode).

  protected:
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sl
