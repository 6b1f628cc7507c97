// The schema of the level files: the fields of a level and of the level list, their types,
// ranges and defaults, and the caps that keep a file from asking for an unbounded scene.
#pragma once

#include <string>

#include "levels/JsonReport.h"
#include "levels/LevelDefinition.h"
#include "levels/LevelLoader.h"

namespace sl::levelfile {

// A level file's JSON; every fault goes to `report`.
LevelDefinition readLevel(Report& report, const json& root, const std::string& source);
// The "levels" entries of levels.json into `list`, each a plain file name of a file in its folder.
void readListEntries(Report& report, const json& levels, LevelList& list);

}  // namespace sl::levelfile
