// Numbers as players of the genre read them on a small screen: up to 999 in full, then at most
// three digits and a suffix (12.3K, 456K, 4.5M, 2.1B). Digits are cut, never rounded up, so a
// total never shows more than the player has (999 999 reads 999K, not 1000K).
#pragma once

#include <cstdint>
#include <string>

namespace sl {

std::string shortNumber(std::int64_t value);

}  // namespace sl
