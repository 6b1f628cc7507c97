// The props standing around a level's play area: rocks, reeds, lily pads, ice floes, lanterns, as
// the level's theme has them. They are looks only (no colliders, nothing the game reads) and
// stand beyond the widest reach of the level's platforms, doors and obstacles, so no prop ever
// lies between the crowd and a platform it can aim at.
#pragma once

#include "content/ThemeLook.h"
#include "levels/LevelDefinition.h"
#include "platform/core/SceneObject.h"

namespace sl {

// Places the props under a new child "Scenery" of `level`. The same level always gets the same
// props: they are spread by the level's name, not by the run's random sequence, which the game's
// own play must keep to itself.
void buildScenery(SceneObject& level, const LevelDefinition& def, const ThemeLook& look);

}  // namespace sl
