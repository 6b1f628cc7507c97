// What the level-failed panel tells the player: why the level was lost, and what would help next
// time, in a few plain words, from the reason the game decided the loss for.
#pragma once

#include <optional>
#include <string>

#include "flow/Outcome.h"

namespace sl {

struct LossAdvice {
    std::string why;
    std::string help;
};

// With no reason known (a panel opened by hand), the plain words of any loss.
LossAdvice lossAdviceFor(std::optional<OutcomeReason> reason);

}  // namespace sl
