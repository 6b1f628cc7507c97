// Makes levels past the campaign's last one: from a seed and a level number, a level composed of
// the campaign's pieces (forks, + - x / doors still and sliding, guards, enemy stones, recruits,
// archers, lifts, swings, a boss or an enemy crowd at the finish), harder as the number climbs.
// The same inputs give the same level on every machine: the only randomness is the game's own
// seeded generator and the layout is plain arithmetic.
#pragma once

#include <cstdint>
#include <string>

#include "levels/LevelDefinition.h"

namespace sl {

// The first level number the campaign leaves to the generator when its list has 30 levels; made
// levels are sized by their number, whatever the list holds.
inline constexpr int kFirstMadeLevelNumber = 31;

struct GeneratedLevel {
    LevelDefinition level;
    // The starting crowd the level is laid out for: its guard holds one enemy fewer, and the rest
    // is sized for what the best route leaves.
    int crowdAskedFor = 1;
};

// The starting crowd a made level of this number asks for when nothing caps it: the campaign
// ends asking for 7, and a further member is asked for every ten levels.
int crowdAskedForLevel(int levelNumber);

// The level for `seed` and `levelNumber`, in the look of its block of five. It asks for at most
// `largestCrowd` starting members (the player's crowd, so a level never asks for a crowd the player cannot
// have yet); the rest of its difficulty follows the number alone.
GeneratedLevel generateLevel(std::uint64_t seed, int levelNumber, int largestCrowd);

}  // namespace sl
