// UTF-8 to code points: the texts the game shows carry a few characters beyond ASCII (× and ÷).
#pragma once

#include <string>
#include <string_view>

namespace sl {

// Malformed bytes each come out as U+FFFD, so a bad string still shows where it went wrong.
std::u32string decodeUtf8(std::string_view text);

}  // namespace sl
