// The level-failed panel: its one button replays the same level.
#pragma once

#include "framework/BaseUIManager.h"
#include "framework/LevelFailedPanel.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace sl {

class RestartPanel : public BaseUIManager, public LevelFailedPanel {
  public:
    // Set by the scene author.
    Ref<Button> restartBtn;

    void restart();

  protected:
    void onFirstFrame() override;
};

}  // namespace sl
