#include "levels/LevelCheck.h"

#include <map>
#include <set>

#include "levels/LevelLoader.h"
#include "rules/Themes.h"

namespace sl {

namespace fs = std::filesystem;

std::vector<LevelDefinition> readLevels(const fs::path& dir, std::vector<std::string>& errors) {
    std::vector<LevelDefinition> levels;
    // The entries that are fine are still read, so one run shows every fault of the folder.
    const LevelList list = readLevelList(dir, errors);

    std::map<std::string, std::string> fileByName;  // level name -> file that has it first
    std::set<std::string> seenFiles;
    for (const fs::path& path : list.paths()) {
        // A file listed twice is the same level twice: its name does not clash with itself.
        if (!seenFiles.insert(path.string()).second) continue;
        try {
            LevelDefinition level = loadLevel(path);
            const auto [it, isNew] = fileByName.emplace(level.name, level.source);
            if (!isNew) {
                errors.push_back(level.source + ": /name: \"" + level.name + "\" is already the name of " +
                                 it->second);
            }
            levels.push_back(std::move(level));
        } catch (const LevelError& e) {
            errors.insert(errors.end(), e.lines().begin(), e.lines().end());
        }
    }
    if (!errors.empty()) return {};

    // Restore the play order with repeats, now that each file has been read once.
    std::map<std::string, const LevelDefinition*> bySource;
    for (const LevelDefinition& level : levels) bySource[level.source] = &level;
    std::vector<LevelDefinition> ordered;
    for (const fs::path& path : list.paths()) {
        LevelDefinition& level = ordered.emplace_back(*bySource.at(path.string()));
        if (level.theme.empty()) level.theme = themes::themeForLevelNumber(static_cast<int>(ordered.size()));
    }
    return ordered;
}

std::vector<std::string> checkLevels(const fs::path& dir) {
    std::vector<std::string> errors;
    readLevels(dir, errors);
    return errors;
}

std::vector<LevelDefinition> loadLevels(const fs::path& dir) {
    std::vector<std::string> errors;
    std::vector<LevelDefinition> levels = readLevels(dir, errors);
    if (!errors.empty()) throw LevelError(std::move(errors));
    return levels;
}

}  // namespace sl
