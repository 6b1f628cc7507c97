/*
 * Maps the reason a level was lost to two short sentences, the cause and a tip, with a general
 * pair for the rest.
 */
#include "screens/LossAdvice.h"

namespace sl {

LossAdvice lossAdviceFor(std::optional<OutcomeReason> reason) {
    if (reason) switch (*reason) {
            case OutcomeReason::Water:
                return {"Your crowd fell into the water.", "Aim at the middle of a stone."};
            case OutcomeReason::Fallen:
                return {"Knocked off on the way.", "Time the jump past the lift or swing."};
            case OutcomeReason::Outnumbered:
                return {"Outnumbered by the enemies.", "Grow the crowd first, or take the other door."};
            case OutcomeReason::Arrows:
                return {"Struck by arrows.", "Take the other door, or come with more."};
            case OutcomeReason::Boss:
                return {"The boss held.", "Bring more than its hit points."};
            case OutcomeReason::Stalemate:
                return {"Nobody could win the fight.", "Bring a bigger crowd."};
            // Winning reasons have no advice of their own, so they leave the switch for the
            // general words below, as an empty reason does. A reason added without a case would
            // end up there too.
            case OutcomeReason::EnemiesBeaten:
            case OutcomeReason::BossBeaten:
                break;
        }
    return {"Your crowd is gone.", "Try another way."};
}

}  // namespace sl
