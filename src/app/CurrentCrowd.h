// The crowd controller of the level being played, or null while there is none.
#pragma once

#include "crowd/CrowdCtrl.h"
#include "flow/LevelManager.h"
#include "framework/FuncManager.h"

inline CrowdCtrl* currentCrowd() {
    sl::SceneObject* level = FuncManager::GetManager<LevelManager>().CurrentLevel();
    return level ? level->findBelow<CrowdCtrl>() : nullptr;
}
