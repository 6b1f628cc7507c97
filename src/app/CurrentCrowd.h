// The crowd controller of the level being played, or null while there is none.
#pragma once

#include "crowd/CrowdController.h"
#include "flow/LevelManager.h"
#include "framework/ManagerRegistry.h"

namespace sl {

inline CrowdController* currentCrowd() {
    SceneObject* level = ManagerRegistry::getManager<LevelManager>().currentLevel();
    return level ? level->findBelow<CrowdController>() : nullptr;
}

}  // namespace sl
