// Builds the one scene the game keeps for its whole run: the manager registry with its function
// managers, the follow camera, the win effects and the UI root.
#pragma once

#include "platform/core/Scene.h"

struct GameSceneOptions {
    // Development aids: the FPS read-out and the development keys.
    bool dev = false;
};

// The registry is built first and as one template, so its creation step files every manager
// before any other creation or activation step runs.
void buildGameScene(sl::Scene& scene, const GameSceneOptions& options);
