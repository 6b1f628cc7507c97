#include "screens/RestartPanel.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/AudioManager.h"
#include "framework/ManagerRegistry.h"
#include "screens/LossAdvice.h"

namespace sl {

void RestartPanel::onFirstFrame() {
    if (restartBtn) restartBtn->addClickHandler(this, &RestartPanel::restart);
}

void RestartPanel::onShow() {
    BaseUIManager::onShow();
    // The panel opens a second after the loss was decided; the decision stands until the retry.
    const LossAdvice advice = lossAdviceFor(ManagerRegistry::getManager<GameManager>().decidedReason());
    if (reasonText) reasonText->setText(advice.why);
    if (adviceText) adviceText->setText(advice.help);
}

void RestartPanel::restart() {
    AudioManager::effect(BuiltInClip::Tap);
    ManagerRegistry::getManager<LevelManager>().restartLevel();
}

}  // namespace sl
