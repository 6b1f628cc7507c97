// The campaign rule: what every level may ask of the player, so that no save is ever stuck. A lost
// level pays nothing and the upgrades cost coins, so a level that only a bigger starting crowd can
// win would be a dead end for a player who spent on income, or who could not afford the crowd yet.
// Every level is therefore winnable from a crowd of one by its best route; the upgrades make it
// easier, never possible. The play check holds the shipped and the made levels to it.
#pragma once

namespace sl::campaignRule {

// The largest smallest winning crowd a level may have.
inline constexpr int kLargestCrowdAskedFor = 1;

// The most attempts a casual player may need for one level in the campaign check.
inline constexpr int kMostAttemptsPerLevel = 12;

}  // namespace sl::campaignRule
