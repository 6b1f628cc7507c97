// The stoneleap program: command line in, exit code out.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/Options.h"

namespace sl {

// Runs the program with these arguments (without the program name); returns the exit code.
int runApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same in two halves, for a frame loop that does not block (the browser's): startApp reads the
// command line, the levels, the script and the save file and makes the run; it is null when the
// program ends there, with the exit code in `code` (help, version, faults). finishApp writes what
// the options ask for at the end (screenshot, report) and gives the exit code, after the loop ended
// with `loopCode`.
struct AppRun {
    Options options;
    std::unique_ptr<GameRun> run;
};
std::unique_ptr<AppRun> startApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                 int& code);
int finishApp(AppRun& app, int loopCode, std::ostream& out, std::ostream& err);
// A headless run: plays the run in fixed frames for the options' seconds, then finishApp.
int finishHeadless(AppRun& app, std::ostream& out, std::ostream& err);

}  // namespace sl
