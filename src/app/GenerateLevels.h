// `stoneleap --generate N --levels-out DIR`: the levels the game would make past the last level
// of its folder, proven the same way, written as ordinary level files with their levels.json, so
// an author can start from one and `--check-levels --play` passes on the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace sl {

struct GenerateSettings {
    int count = 1;
    int firstNumber = 31;    // the number of the first level written
    std::uint64_t seed = 1;  // the generator's first seed and the seed its proof plays with
};

// Prints a line per level written; returns the exit code (1 when the folder cannot be written or
// a level could not be proven).
int generateLevels(const GenerateSettings& settings, const std::filesystem::path& dir, std::ostream& out,
                   std::ostream& err);

}  // namespace sl
