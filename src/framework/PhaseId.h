// Identifiers of game phases.
#pragma once

#include <string>

namespace sl {

enum class PhaseId { None = 0 };

std::string enumProcessName(PhaseId id);

}  // namespace sl
