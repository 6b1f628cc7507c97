// What stands at a path, for messages that refuse it.
#pragma once

#include <string>

namespace sl {

// "a regular file", "a folder", "a named pipe", "a character device", … for a stat mode.
std::string describeFileType(unsigned mode);

}  // namespace sl
