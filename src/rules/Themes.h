// The looks a level can take, in the order the campaign meets them: a new one every five levels.
// Level files name their look; levels the game makes itself past the campaign take the look of their
// block of five, so the world keeps changing as the level number climbs.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace sl::themes {

// The names a level file may give in its "theme" field, in campaign order.
inline constexpr std::array<std::string_view, 6> kThemeNames = {"lagoon", "marsh",   "glacier",
                                                                "desert", "volcano", "night"};

inline constexpr int kLevelsPerTheme = 5;

// The look of level `levelNumber` (1-based) when its file names none: 1–5 the first, 6–10 the second,
// and so on, round again after the last.
constexpr std::string_view themeForLevelNumber(int levelNumber) {
    const int block = levelNumber < 1 ? 0 : (levelNumber - 1) / kLevelsPerTheme;
    return kThemeNames[static_cast<std::size_t>(block) % kThemeNames.size()];
}

// The index of a theme name, or nothing for a name the game does not know.
constexpr std::optional<std::size_t> themeIndex(std::string_view name) {
    for (std::size_t index = 0; index < kThemeNames.size(); ++index) {
        if (kThemeNames[index] == name) return index;
    }
    return std::nullopt;
}

}  // namespace sl::themes
