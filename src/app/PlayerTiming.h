// How fast the game's own players (the built-in one and the casual one) work the screen, so both
// answer the game the same way.
#pragma once

#include "app/GameRun.h"

namespace sl::player_timing {

// A press and its release one headless frame apart.
inline constexpr double kFrame = GameRun::kHeadlessFrame;
// A finger does not tap twice in the same instant: leave the screen time to answer.
inline constexpr double kAfterTap = 0.4;
// A start tap the game has not answered within this long is tapped again.
inline constexpr double kStartAnswer = 2.0;

}  // namespace sl::player_timing
