// The log: every line carries its subsystem's tag; the switch silences debug lines only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace sl;

namespace {

TEST(Log, LinesAreTaggedAndTheSwitchSilencesDebugLinesOnly) {
    Scene scene;  // the log's switch and sink belong to a run
    std::vector<std::string> lines;
    Log::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    Log::debug("process", "shown while on");
    Log::setEnabled(false);
    Log::debug("process", "dropped while off");
    Log::warn("prefs", "shown whatever the switch says");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"process: shown while on", "prefs: shown whatever the switch says"}));
}

}  // namespace
