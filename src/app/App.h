// The stoneleap program: command line in, exit code out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sl {

// Runs the program with these arguments (without the program name); returns the exit code.
int runApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sl
