// The level-failed panel: its one button replays the same level.
#pragma once

#include "framework/BaseUIManager.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

class RestartPanel : public BaseUIManager {
  public:
    // Set by the scene author.
    sl::Ref<sl::Button> restartBtn;

    void Restart();

  protected:
    void onFirstFrame() override;
};
