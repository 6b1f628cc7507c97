/*
 * Folds a small menu in and out by scaling it, and flips the sound and vibration switches held by
 * the audio manager. The menu starts folded on creation, but the toggles and the audio manager are
 * looked up only on the first frame, and both switch handlers rely on them. After a flip the icon
 * is redrawn from the manager's value, so no copy is kept here.
 */
#include "screens/SettingBtn.h"

#include <stdexcept>

#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/VibratorManager.h"
#include "platform/core/SceneObject.h"

namespace sl {

void SettingBtn::onCreate() {
    BaseUIManager::onCreate();
    // The flag and the scale must start out matching: showChildBtn works the scale out from the
    // flag, so a mismatch would make the first tap change nothing on screen.
    isShow = false;
    uiToScale(glm::vec3(0.0f), NameCode::UISettingBtn);
    if (auto* gear = owner().find<Button>()) gear->addClickHandler(this, &SettingBtn::showChildBtn);
}

void SettingBtn::onFirstFrame() {
    audioManager = &ManagerRegistry::getManager<AudioManager>();
    sound = &toggleNamed(NameCode::UISound);
    showIcon(*sound, soundSprites, audioManager->soundSwitch());
    sound->addClickHandler(this, &SettingBtn::soundSwitch);
    vibrator = &toggleNamed(NameCode::UIVibrator);
    vibrator->addClickHandler(this, &SettingBtn::vibratorSwitch);
    showIcon(*vibrator, vibratorSprites, audioManager->vibratorSwitch());
}

// Throws instead of returning null, so the callers can use the result unchecked. The search ends
// at the first image with the name, even if that one has no button.
Button& SettingBtn::toggleNamed(const std::string& name) {
    for (const auto& image : imagelist)
        if (image && image->owner().name() == name) {
            if (auto* button = image->owner().find<Button>()) return *button;
            break;
        }
    throw std::out_of_range("SettingBtn: no toggle button '" + name + "'");
}

void SettingBtn::showIcon(Button& toggle, const std::vector<SpriteKind>& sprites, int value) {
    // Looked up before the image, so a sprite list too short for the value throws even when the
    // toggle has no image.
    const SpriteKind sprite = sprites.at(static_cast<std::size_t>(value));
    if (auto* image = toggle.owner().find<Image>()) image->setSprite(sprite);
}

void SettingBtn::showSwitches() {
    // The pause card can call this before the first frame here has filled these references.
    if (!audioManager || !sound || !vibrator) return;
    showIcon(*sound, soundSprites, audioManager->soundSwitch());
    showIcon(*vibrator, vibratorSprites, audioManager->vibratorSwitch());
}

void SettingBtn::showChildBtn() {
    VibratorManager::trigger(0);
    AudioManager::effect(BuiltInClip::Tap);
    isShow = !isShow;
    // Instant, no tween: the menu is small and a tap should answer at once.
    uiToScale(glm::vec3(isShow ? 1.0f : 0.0f), NameCode::UISettingBtn);
}

void SettingBtn::soundSwitch() {
    VibratorManager::trigger(0);
    audioManager->soundSwitch(1 - audioManager->soundSwitch());
    showIcon(*sound, soundSprites, audioManager->soundSwitch());
    // After the flip: turning the sound on is heard, turning it off is silent.
    audioManager->playEffect(BuiltInClip::Toggle);
}

void SettingBtn::vibratorSwitch() {
    // The pulse comes before the flip: turning vibration on is silent, turning it off is felt.
    VibratorManager::trigger(0);
    audioManager->vibratorSwitch(1 - audioManager->vibratorSwitch());
    showIcon(*vibrator, vibratorSprites, audioManager->vibratorSwitch());
    audioManager->playEffect(BuiltInClip::Toggle);
}

}  // namespace sl
