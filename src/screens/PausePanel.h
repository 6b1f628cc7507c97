// The pause card: the game's time stands still under it, the sound and vibration switches are on
// it, and one button goes back to the game. The pause button shows it during a level; the browser
// shows it when the page comes back after being hidden, so nothing moves on while no one looks.
#pragma once

#include <vector>

#include "framework/BaseUIManager.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteAtlas.h"

namespace sl {

class PausePanel : public BaseUIManager {
  public:
    // Set by the scene author. The sprites are indexed by the switch: [0] off, [1] on.
    Ref<Button> resumeBtn;
    Ref<Button> soundBtn;
    Ref<Button> vibratorBtn;
    std::vector<SpriteKind> soundSprites;
    std::vector<SpriteKind> vibratorSprites;

    // Shows the card and stops the game's time; nothing when it already shows.
    void pause();
    // Hides the card and lets the game's time run on at its pace before the pause.
    void resume();
    bool paused() const { return showing; }

    void soundSwitch();
    void vibratorSwitch();

  protected:
    void onFirstFrame() override;

  private:
    // The card's switches, and the settings gear's (which the card's taps also flip).
    void showSwitches();

    float timeScaleBefore_ = 1.0f;
};

}  // namespace sl
