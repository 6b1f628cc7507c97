/*
 * Stops the scene clock while the card shows and puts the earlier time scale back on resume. The
 * switches live in the audio manager: a tap flips the value there, then the icons here and on the
 * settings gear are redrawn from it.
 */
#include "screens/PausePanel.h"

#include "framework/AudioManager.h"
#include "framework/ManagerRegistry.h"
#include "framework/UIManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "screens/SettingBtn.h"

namespace sl {
namespace {

// The icon is the toggle's child "Icon", over the disc the button tints.
void showIcon(Button* toggle, const std::vector<SpriteKind>& sprites, int value) {
    SceneObject* icon = toggle ? toggle->owner().findChild("Icon") : nullptr;
    if (auto* image = icon ? icon->find<Image>() : nullptr)
        image->setSprite(sprites.at(static_cast<std::size_t>(value)));
}

}  // namespace

void PausePanel::onFirstFrame() {
    if (resumeBtn) resumeBtn->addClickHandler(this, &PausePanel::resume);
    if (soundBtn) soundBtn->addClickHandler(this, &PausePanel::soundSwitch);
    if (vibratorBtn) vibratorBtn->addClickHandler(this, &PausePanel::vibratorSwitch);
}

void PausePanel::pause() {
    // A second pause would store the 0 set by the first as the scale to return to, and resume
    // would then leave the time stopped.
    if (showing) return;
    Clock& clock = scene().clock();
    timeScaleBefore_ = clock.timeScale();
    clock.setTimeScale(0.0f);
    show();
    // The gear's menu may have flipped a switch since the card last showed, so the icons are
    // redrawn on each opening.
    showSwitches();
}

void PausePanel::resume() {
    if (!showing) return;
    AudioManager::effect(BuiltInClip::Tap);
    scene().clock().setTimeScale(timeScaleBefore_);
    hide();
}

void PausePanel::soundSwitch() {
    VibratorManager::trigger(0);
    auto& audio = ManagerRegistry::getManager<AudioManager>();
    // 1 - value swaps 0 and 1, which keeps the result a valid index into the two sprites.
    audio.soundSwitch(1 - audio.soundSwitch());
    showSwitches();
    // Played after the flip, so the new setting decides whether it is heard.
    audio.playEffect(BuiltInClip::Toggle);
}

void PausePanel::vibratorSwitch() {
    // As on the gear's menu: the pulse comes before the flip.
    VibratorManager::trigger(0);
    auto& audio = ManagerRegistry::getManager<AudioManager>();
    audio.vibratorSwitch(1 - audio.vibratorSwitch());
    showSwitches();
    audio.playEffect(BuiltInClip::Toggle);
}

void PausePanel::showSwitches() {
    auto* audio = ManagerRegistry::findManager<AudioManager>();
    if (!audio) return;
    showIcon(soundBtn.get(), soundSprites, audio->soundSwitch());
    showIcon(vibratorBtn.get(), vibratorSprites, audio->vibratorSwitch());
    if (UIManager* root = UIManager::instance())
        for (const Ref<BaseUIManager>& panel : root->panelList)
            if (auto* gear = dynamic_cast<SettingBtn*>(panel.get())) gear->showSwitches();
}

}  // namespace sl
