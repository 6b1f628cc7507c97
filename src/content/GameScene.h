// Builds the one scene the game keeps for its whole run: the manager registry with its function
// managers and pools, the level templates, the cameras, the win effects and the UI root.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Template.h"

namespace sl {

// Development aids follow the run's DevMode switch.
struct GameSceneOptions {
    // The level templates in play order; at least one.
    std::vector<Template> levels;
    // The flight over each new level before play (IntroFlight).
    bool intro = false;
    // Makes the levels past the last one (see LevelManager::madeLevel); unset: none are made.
    std::function<std::optional<Template>(int levelNum)> madeLevel;
};

// The registry is built first and as one template, so its creation step files every manager
// before any other creation or activation step runs.
void buildGameScene(Scene& scene, const GameSceneOptions& options);

}  // namespace sl
