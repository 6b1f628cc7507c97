// Creates, restarts and advances the level instances under the level holder. For now it only holds
// the current level; the level files and their templates arrive with the level loader.
#pragma once

#include "framework/BaseFuncManager.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class LevelManager : public BaseFuncManager {
  public:
    // The level instance being played; null until a level exists.
    sl::Ref<sl::SceneObject> CurrentLevel;
};
