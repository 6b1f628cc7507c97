// Reads level files and the level list, checking everything a level author can get wrong, so a
// bad file stops with messages that name the file and the field instead of a broken scene.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelDefinition.h"

namespace sl {

// Every fault found in one go, one line each: "FILE: /json/pointer: what is wrong", or
// "FILE: line L, column C: …" when the file is not JSON at all. what() joins the lines.
class LevelError : public std::runtime_error {
  public:
    explicit LevelError(std::vector<std::string> lines);
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

// The play order from levels.json: plain file names inside `dir`.
struct LevelList {
    std::filesystem::path dir;
    std::vector<std::string> files;

    std::vector<std::filesystem::path> paths() const;
};

// The least room between two platforms in x and z, world units: the aim marker's width, so the
// marker is never over two platforms at once.
inline constexpr float kPlatformGap = 0.6f;

// The least room between two doors of a group, edge to edge in x and z, world units.
inline constexpr float kGroupDoorGap = 1.5f;

// Files larger than this are refused unread: no level comes near it.
inline constexpr std::size_t kMaxLevelFileBytes = 1 << 20;

// A level file; errors are reported under the path as given.
LevelDefinition loadLevel(const std::filesystem::path& path);
// A level file's text; errors are reported under `displayName`.
LevelDefinition parseLevel(std::string_view text, const std::string& displayName);

// DIR/levels.json. Each entry must be a plain file name (no folders, no "..") of a file that
// exists in `dir`; the files themselves are not read.
LevelList loadLevelList(const std::filesystem::path& dir);
// The same without throwing: the entries that are fine, with a line in `errors` for each other.
LevelList readLevelList(const std::filesystem::path& dir, std::vector<std::string>& errors);

}  // namespace sl
