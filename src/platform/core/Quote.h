// Outside text (a script's words, a command-line value, a file name) as it goes into a message:
// quoted, cut to a length, and with every byte that could move the cursor, recolour the terminal or
// end the line written as an escape, so a message is always one readable line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sl {

inline constexpr std::size_t kQuoteMaxBytes = 64;

// 'text' with \n, \t, \r, \\, \' and \xNN for control bytes, invalid UTF-8 and the invisible
// direction marks; longer text is cut after `maxBytes` bytes of it and says how long it was:
// 'aaaa…' (1048576 bytes).
std::string quote(std::string_view text, std::size_t maxBytes = kQuoteMaxBytes);

// The same escapes without the quotes, cut with a bare ellipsis: for a file name at the head of
// a message ("FILE:LINE: …").
std::string escaped(std::string_view text, std::size_t maxBytes = 256);

}  // namespace sl
