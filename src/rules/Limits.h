// What a level may ask the game to simulate at once, so that any level plays at a playable speed.
#pragma once

namespace sl::limits {

// The most members the player's crowd holds. The level check refuses a level that could grow the
// crowd past it, and the roster stops there for a level that slipped past the check.
inline constexpr int kMostCrowdMembers = 1000;

}  // namespace sl::limits
