// A small fixed scene that shows what the renderer draws before any level exists: three stones in
// the water, a blue crowd on the first with a red enemy ahead, a door frame across the first
// jump, fog towards the horizon, and a title and a button on the screen UI.
#pragma once

#include "platform/core/Scene.h"

// Builds it into an empty scene; step a few frames before taking a picture, for the water to move.
void buildShowcaseScene(sl::Scene& scene);
