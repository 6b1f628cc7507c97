#include "screens/SettingBtn.h"

#include <stdexcept>

#include "framework/FuncManager.h"
#include "framework/NameCode.h"
#include "framework/VibratorManager.h"
#include "platform/core/SceneObject.h"

void SettingBtn::onCreate() {
    BaseUIManager::onCreate();
    isShow = false;
    UIToScale(glm::vec3(0.0f), NameCode::UISettingBtn);
    if (auto* gear = owner().find<sl::Button>()) gear->addClickHandler(this, &SettingBtn::ShowChildBtn);
}

void SettingBtn::onFirstFrame() {
    audioManager = &FuncManager::GetManager<AudioManager>();
    sound = &ToggleNamed(NameCode::UISound);
    ShowIcon(*sound, soundSprites, audioManager->soundSwitch());
    sound->addClickHandler(this, &SettingBtn::SoundSwitch);
    vibrator = &ToggleNamed(NameCode::UIVibrator);
    vibrator->addClickHandler(this, &SettingBtn::VibratorSwitch);
    ShowIcon(*vibrator, vibratorSprites, audioManager->vibratorSwitch());
}

sl::Button& SettingBtn::ToggleNamed(const std::string& name) {
    for (const auto& image : imagelist)
        if (image && image->owner().name() == name) {
            if (auto* button = image->owner().find<sl::Button>()) return *button;
            break;
        }
    throw std::out_of_range("SettingBtn: no toggle button '" + name + "'");
}

void SettingBtn::ShowIcon(sl::Button& toggle, const std::vector<sl::SpriteKind>& sprites, int value) {
    const sl::SpriteKind sprite = sprites.at(static_cast<std::size_t>(value));
    if (auto* image = toggle.owner().find<sl::Image>()) image->setSprite(sprite);
}

void SettingBtn::ShowChildBtn() {
    VibratorManager::Trigger(0);
    isShow = !isShow;
    // Instant, no tween: the menu is small and a tap should answer at once.
    UIToScale(glm::vec3(isShow ? 1.0f : 0.0f), NameCode::UISettingBtn);
}

void SettingBtn::SoundSwitch() {
    VibratorManager::Trigger(0);
    audioManager->soundSwitch(1 - audioManager->soundSwitch());
    ShowIcon(*sound, soundSprites, audioManager->soundSwitch());
}

void SettingBtn::VibratorSwitch() {
    // The pulse comes before the flip: turning vibration on is silent, turning it off is felt.
    VibratorManager::Trigger(0);
    audioManager->vibratorSwitch(1 - audioManager->vibratorSwitch());
    ShowIcon(*vibrator, vibratorSprites, audioManager->vibratorSwitch());
}
