/*
 * Gives each outcome reason its fixed word. The switch has no default, so a compiler that checks
 * enum switches can point at a reason added without a word, which until then reads "unknown".
 */
#include "flow/Outcome.h"

namespace sl {

std::string outcomeReasonName(OutcomeReason reason) {
    switch (reason) {
        case OutcomeReason::Water:
            return "water";
        case OutcomeReason::Fallen:
            return "fallen";
        case OutcomeReason::Outnumbered:
            return "outnumbered";
        case OutcomeReason::Arrows:
            return "arrows";
        case OutcomeReason::Boss:
            return "boss";
        case OutcomeReason::Stalemate:
            return "stalemate";
        case OutcomeReason::EnemiesBeaten:
            return "enemiesBeaten";
        case OutcomeReason::BossBeaten:
            return "bossBeaten";
    }
    return "unknown";
}

}  // namespace sl
