// Input scripts: timed commands that drive a run (docs/cli.md has the format for users). The
// parser checks the whole script before the run starts, so a typo on line 40 never surfaces
// halfway through a replay.
#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"

namespace sl {

// A script that cannot be read or parsed; the message starts with "FILE:LINE: " ("FILE: " when
// the file itself is the problem).
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class ScriptCommandKind { Press, Move, Release, Key, Tap, Aim, Quit };

struct ScriptCommand {
    double time = 0;  // game time from the start of the run, in seconds
    ScriptCommandKind kind = ScriptCommandKind::Quit;
    // press, move, release: the pointer in screen pixels (x, y); aim: the world point (x, z).
    glm::vec2 point{0.0f};
    Key key = Key::A;  // key
    std::string name;  // tap: an alias (start, income, …) or a UI element's scene-object name
    int line = 0;      // in the script file, from 1

    bool operator==(const ScriptCommand&) const = default;
};

// The command word as scripts spell it ("press", "tap", …).
std::string_view scriptCommandName(ScriptCommandKind kind);

// Parses a whole script; `fileName` is only used in error messages.
std::vector<ScriptCommand> parseScript(std::string_view text, const std::string& fileName);
// Reads and parses a script file; errors name the path as given.
std::vector<ScriptCommand> loadScript(const std::filesystem::path& path);

}  // namespace sl
