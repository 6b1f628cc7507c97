#include "screens/RestartPanel.h"

#include "flow/LevelManager.h"
#include "framework/ManagerRegistry.h"

namespace sl {

void RestartPanel::onFirstFrame() {
    if (restartBtn) restartBtn->addClickHandler(this, &RestartPanel::restart);
}

void RestartPanel::restart() {
    ManagerRegistry::getManager<LevelManager>().restartLevel();
}

}  // namespace sl
