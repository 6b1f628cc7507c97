// How a level ends and why: the outcome a part of the world decides, and the reason the run
// report gives beside the "Win" or "Fail" event.
#pragma once

#include <string>

namespace sl {

enum class Outcome { Win, Fail };

enum class OutcomeReason {
    Water,          // the last members jumped or fell into the water
    Fallen,         // knocked off by an obstacle, or off a stone too small for them
    Outnumbered,    // beaten by the enemies on a stone or by the enemy crowd of the finish
    Arrows,         // shot by archers
    Boss,           // struck by the boss
    Stalemate,      // at the finish, nobody could hurt anybody any more
    EnemiesBeaten,  // the enemy crowd of the finish is gone
    BossBeaten,     // the boss's health bar is empty
};

// "water", "fallen", … as the run report spells them.
std::string outcomeReasonName(OutcomeReason reason);

}  // namespace sl
