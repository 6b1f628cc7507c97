// --seconds ends a windowed run as it ends a headless one.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"

namespace fs = std::filesystem;

namespace {

// Plays one second with no --headless flag on a fresh prefs file, sends the JSON report to the
// output stream and reads the run's time back from it.
TEST(WindowedRun, EndsAfterItsSeconds) {
    const fs::path dir = fs::path(TEST_OUTPUT_DIR) / "seconds";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ostringstream out, err;
    const int code = sl::runApp({"--levels", STONELEAP_LEVELS_DIR, "--prefs", (dir / "prefs.json").string(),
                                 "--seconds", "1", "--report", "-"},
                                out, err);
    ASSERT_EQ(code, 0) << err.str();
    const auto report = nlohmann::json::parse(out.str());
    // Below 1.0 the run was cut short; from 1.5 on it went past its limit.
    EXPECT_GE(report["time"].get<double>(), 1.0);
    EXPECT_LT(report["time"].get<double>(), 1.5);
    fs::remove_all(dir);
}

}  // namespace
