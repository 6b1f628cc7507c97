// The state of the level being played.
#pragma once

#include <string>

namespace sl {

enum class GameState { None = 0, Ready = 1, Gaming = 2, Win = 3, Fail = 4 };

// "None", "Ready", … as the run report spells them.
std::string gameStateName(GameState state);

}  // namespace sl
