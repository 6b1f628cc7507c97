/*
 * Shows or hides a separate button object from the state of the game and the card, and turns its
 * tap into a pause.
 */
#include "screens/PauseButton.h"

#include "flow/GameManager.h"
#include "framework/AudioManager.h"
#include "framework/ManagerRegistry.h"
#include "platform/ui/Button.h"

namespace sl {

void PauseButton::onFirstFrame() {
    if (!button) return;
    if (auto* tap = button->find<Button>()) tap->addClickHandler(this, &PauseButton::pressed);
    onFrame();
}

void PauseButton::pressed() {
    AudioManager::effect(BuiltInClip::Tap);
    if (panel) panel->pause();
}

void PauseButton::onFrame() {
    if (!button) return;
    const auto* game = ManagerRegistry::findManager<GameManager>();
    // Without a game manager the button stays hidden; without a card the game alone decides.
    const bool wanted = game && game->isGaming() && !(panel && panel->paused());
    if (button->ownActive() != wanted) button->setOwnActive(wanted);
}

}  // namespace sl
