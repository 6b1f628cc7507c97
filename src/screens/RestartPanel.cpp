#include "screens/RestartPanel.h"

#include "flow/LevelManager.h"
#include "framework/FuncManager.h"

void RestartPanel::onFirstFrame() {
    if (restartBtn) restartBtn->addClickHandler(this, &RestartPanel::Restart);
}

void RestartPanel::Restart() {
    FuncManager::GetManager<LevelManager>().ReStartLevel();
}
