// The screen UI of the game, laid out for a portrait phone (1080 × 1920 reference): the level
// label, the coin counter, the start panel with its two upgrades and the start hint, the
// level-complete and restart panels, the settings gear with its two toggles, the tutorial layer
// and the coin shower.
#pragma once

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

namespace sl {

// Builds the UI root at the top level of the scene and returns it. Build it after the manager
// registry: the level label is handed to the level manager when one is registered, and the panels
// reach the managers from their first frame on. With `showFps` a frame-rate read-out sits in the
// bottom-left corner.
SceneObject& buildScreens(Scene& scene, bool showFps = false);

// One coin of the "UIMoney" pool: the coins that pickups fly into the counter.
Template uiMoneyTemplate();

}  // namespace sl
