// Decimal numbers to and from text with the rules of std::from_chars and std::to_chars, in every
// edition: the browser toolchain's C++ library has those only for whole numbers, so there a portable
// version built on the C library does the work. Both versions are compiled everywhere, so the
// portable one is checked against the standard one on the desktop.
#pragma once

#include <charconv>

namespace sl {

// std::from_chars for a double in the general format: the longest prefix of [first, last) that is
// a decimal number ([-]digits[.digits][e[+|-]digits], "inf", "infinity", "nan"; no '+', no blanks,
// no hex). Out of range when the number overflows a double; `value` is unchanged on any error.
std::from_chars_result parseDecimal(const char* first, const char* last, double& value);

// std::to_chars for a float, shortest form: the fewest significant digits that read back as the
// same float, written fixed or scientific, whichever is shorter.
std::to_chars_result formatShortest(char* first, char* last, float value);

// The portable versions, used where the standard library has none.
std::from_chars_result portableParseDecimal(const char* first, const char* last, double& value);
std::to_chars_result portableFormatShortest(char* first, char* last, float value);

}  // namespace sl
