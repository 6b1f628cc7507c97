// Kinds of haptic feedback the game asks for.
#pragma once

namespace sl {

enum class HapticKind {
    Selection = 0,
    LightImpact = 1,
    MediumImpact = 2,
    HeavyImpact = 3,
    Success = 4,
    Warning = 5,
    Failure = 6
};

}  // namespace sl
