// Identifiers of game phases.
#pragma once

#include <string>

enum class EnumProcess { None = 0 };

std::string enumProcessName(EnumProcess id);
