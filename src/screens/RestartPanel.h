// The level-failed panel: says why the level was lost and what would help, and its one button
// replays the same level.
#pragma once

#include "framework/BaseUIManager.h"
#include "framework/LevelFailedPanel.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl {

class RestartPanel : public BaseUIManager, public LevelFailedPanel {
  public:
    // Set by the scene author.
    Ref<Button> restartBtn;
    Ref<Text> reasonText;
    Ref<Text> adviceText;

    void onShow() override;
    void restart();

  protected:
    void onFirstFrame() override;
};

}  // namespace sl
