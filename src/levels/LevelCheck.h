// The whole levels folder at once: the list and every level it names, with every fault found,
// for `--check-levels` and for the game's start, which refuses a folder with any fault.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "levels/LevelDefinition.h"

namespace sl {

// Every error line of DIR/levels.json and of each level it lists, in list order; empty when the
// folder is fine. Besides each file's own faults, two listed files must not share a level name
// (a restart finds its level again by name).
std::vector<std::string> checkLevels(const std::filesystem::path& dir);

// The whole folder, read once: the levels in play order, or none when `errors` gained a line
// (every line checkLevels gives).
std::vector<LevelDefinition> readLevels(const std::filesystem::path& dir, std::vector<std::string>& errors);

// The levels in play order; LevelError carrying exactly the lines checkLevels gives.
std::vector<LevelDefinition> loadLevels(const std::filesystem::path& dir);

}  // namespace sl
