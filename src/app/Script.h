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

// A script is typed or generated text: a hundred thousand commands fit in a few megabytes, and no
// command needs a long line. Anything larger is not a script.
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxScriptLineBytes = 4096;
inline constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// Parses a whole script; `fileName` is only used in error messages. A leading byte order mark is
// skipped.
std::vector<ScriptCommand> parseScript(std::string_view text, const std::string& fileName);
// A script's bytes: a regular file, or standard input when the path is "-", at most kMaxScriptBytes.
// False with the reason in `error` otherwise.
bool readScriptText(const std::filesystem::path& path, std::string& text, std::string& error);
// Reads and parses a script file ("-": standard input); errors name the path with any bytes that
// are not printable escaped.
std::vector<ScriptCommand> loadScript(const std::filesystem::path& path);

}  // namespace sl
