// How many stars a won level lights: survivors against the level's three-star mark, the most
// survivors the built-in player's best plan keeps from a starting crowd of one. The level-complete
// panel lights them and the save keeps the best of each level.
#pragma once

namespace sl::stars {

inline constexpr int kMostStars = 3;

// Any win lights one star, half the mark two, the mark itself three. A level with no mark (0)
// lights one: there is nothing to measure a better run against.
constexpr int starsFor(int survivors, int mark) {
    if (mark <= 0) return 1;
    if (survivors >= mark) return 3;
    if (2 * survivors >= mark) return 2;
    return 1;
}

}  // namespace sl::stars
