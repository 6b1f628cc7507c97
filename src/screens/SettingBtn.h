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

class SettingBtn : public BaseUIManager {
  public:
    // Indexed by the switch: [0] off, [1] on. Set by the scene author.
    std::vector<sl::SpriteKind> soundSprites;
    std::vector<sl::SpriteKind> vibratorSprites;

    sl::Ref<sl::Button> sound;
    sl::Ref<sl::Button> vibrator;
    bool isShow = false;
    sl::Ref<AudioManager> audioManager;

    void ShowChildBtn();
    void SoundSwitch();
    void VibratorSwitch();

  protected:
    void onCreate() override;
    void onFirstFrame() override;

  private:
    // The button on the first image of the panel with this name, with its image.
    sl::Button& ToggleNamed(const std::string& name);
    static void ShowIcon(sl::Button& toggle, const std::vector<sl::SpriteKind>& sprites, int value);
};
