// The crowd controller's state: in the air, standing and aiming, or landed on the finish.
#pragma once

#include <string>

namespace sl {

enum class CrowdState { Jump = 0, Prepare = 1, Onland = 2 };

std::string crowdStateName(CrowdState state);

}  // namespace sl
