// Writes a level as a level file: the text the loader reads back into the same level. Made levels
// leave the game this way, so an author can open one, change it and play it like any other file.
#pragma once

#include <string>

#include "levels/LevelDefinition.h"

namespace sl {

// The level file's JSON, one platform, door or obstacle a line, every field that differs from its
// default and nothing else. Numbers keep two decimals: a made level's layout uses no finer steps.
std::string levelFileText(const LevelDefinition& level);

}  // namespace sl
