// The command line of stoneleap.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sl {

// The most levels --generate writes: as many as a level list may hold.
inline constexpr int kMaxGeneratedLevels = 1000;

// The longest run --seconds asks for: a day of game time, five million headless frames.
inline constexpr double kMaxSeconds = 86400;

struct Options {
    bool headless = false;
    std::optional<std::string> levelsDir;
    std::optional<std::string> prefsFile;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scriptFile;
    bool autoplay = false;
    bool intro = false;
    std::optional<double> seconds;
    std::optional<std::string> reportFile;  // "-" = standard output
    std::optional<std::string> screenshotFile;
    std::optional<std::string> audioOutFile;
    // Headless only: the world after every frame (see FrameTrace.h), to compare two builds.
    std::optional<std::string> traceFile;
    int width = 540;
    int height = 960;
    bool checkLevels = false;
    // With checkLevels: play every level too (see PlayCheck.h).
    bool playLevels = false;
    bool dev = false;
    // Write this many made levels (the ones past the folder's last) as level files into
    // levelsOutDir, with their levels.json, and stop.
    std::optional<int> generateCount;
    std::optional<std::string> levelsOutDir;
    bool help = false;
    bool version = false;
};

// A malformed command line; the message is the one-line reason.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

Options parseOptions(const std::vector<std::string>& args);

// The --help text.
std::string usageText();
// Shown under a usage error.
inline constexpr const char* kUsageHint = "Try 'stoneleap --help' for the options.";

}  // namespace sl
