// The settings menu: a gear that unfolds two toggles, sound and vibration, and folds them away on
// the next tap. Each toggle flips a switch the audio manager keeps in the save file, and shows
// the matching icon.
#pragma once

#include <vector>

#include "framework/AudioManager.h"
#include "framework/BaseUIManager.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteAtlas.h"

namespace sl {

class SettingBtn : public BaseUIManager {
  public:
    // Indexed by the switch: [0] off, [1] on. Set by the scene author.
    std::vector<SpriteKind> soundSprites;
    std::vector<SpriteKind> vibratorSprites;

    Ref<Button> sound;
    Ref<Button> vibrator;
    bool isShow = false;
    Ref<AudioManager> audioManager;

    void showChildBtn();
    void soundSwitch();
    void vibratorSwitch();
    // Both icons from the audio manager's switches, which the pause card flips too.
    void showSwitches();

  protected:
    void onCreate() override;
    void onFirstFrame() override;

  private:
    // The button on the first image of the panel with this name, with its image.
    Button& toggleNamed(const std::string& name);
    static void showIcon(Button& toggle, const std::vector<SpriteKind>& sprites, int value);
};

}  // namespace sl
