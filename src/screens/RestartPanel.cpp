/*
 * Turns a tap on the restart button into a tap sound and then a restart request to the level
 * manager; with no button set, nothing is hooked up.
 */
#include "screens/RestartPanel.h"

#include "flow/LevelManager.h"
#include "framework/AudioManager.h"
#include "framework/ManagerRegistry.h"

namespace sl {

void RestartPanel::onFirstFrame() {
    if (restartBtn) restartBtn->addClickHandler(this, &RestartPanel::restart);
}

void RestartPanel::restart() {
    AudioManager::effect(BuiltInClip::Tap);
    ManagerRegistry::getManager<LevelManager>().restartLevel();
}

}  // namespace sl
