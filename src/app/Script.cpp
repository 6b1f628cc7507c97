/*
 * Turns script text into a list of timed commands, checked in full before anything runs. The
 * loader reads the bytes, the parser walks them line by line, and a small per-line helper converts
 * words to values and puts the file and line in front of each error. One table of commands drives
 * the word lookup, the argument counts and the error wording. The first bad line throws, so a
 * caller gets either a complete list whose times never go backwards or no list.
 */
#include "app/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/core/DecimalText.h"
#include "platform/core/FileType.h"
#include "platform/core/Quote.h"

namespace sl {

namespace {

struct CommandShape {
    ScriptCommandKind kind;
    std::string_view word;
    std::string_view args;  // as error messages show them; empty when none
    int argCount;
};

// The counts guard the indexing in parseScript: its switch reads words[2] and words[3] on the
// strength of argCount alone, so a row and its case must change together.
constexpr CommandShape kCommands[] = {
    {ScriptCommandKind::Press, "press", "X Y", 2},     {ScriptCommandKind::Move, "move", "X Y", 2},
    {ScriptCommandKind::Release, "release", "X Y", 2}, {ScriptCommandKind::Key, "key", "K", 1},
    {ScriptCommandKind::Tap, "tap", "NAME", 1},        {ScriptCommandKind::Aim, "aim", "X Z", 2},
    {ScriptCommandKind::Quit, "quit", "", 0},
};

const CommandShape* findCommand(std::string_view word) {
    for (const auto& c : kCommands)
        if (c.word == word) return &c;
    return nullptr;
}

// A carriage return counts as space, so files with CRLF line ends parse the same. A newline needs
// no mention because lines are already cut there.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into the script text, not copies, so they must not outlive it. Leading,
// trailing and repeated spaces yield no empty words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word as a decimal number (no hex, no leading '+'). Infinities, NaN and numbers too
// large for a double come back as such, so callers can tell "not a number" from "not finite".
std::optional<double> parseNumber(std::string_view word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = parseDecimal(word.data(), end, value);
    // Anything left over after the number rejects the whole word, so "1.5s" is not read as 1.5.
    if (ptr != end) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return HUGE_VAL;
    if (ec != std::errc()) return std::nullopt;
    return value;
}

class LineParser {
  public:
    LineParser(const std::string& fileName, int line) : fileName_(fileName), line_(line) {}

    [[noreturn]] void fail(const std::string& message) const {
        throw ScriptError(fileName_ + ":" + std::to_string(line_) + ": " + message);
    }

    // Turns the first word of a line into an absolute time. With a previous time of 2, "+0.5"
    // gives 2.5, "2" is accepted as simultaneous and "1.5" fails.
    double time(std::string_view word, bool commandFollows, double previous) const {
        const bool relative = word.starts_with('+');
        const std::string_view digits = relative ? word.substr(1) : word;
        const auto value = parseNumber(digits);
        if (!value) {
            // "press 1 2" is far likelier a forgotten time than a strange one.
            if (!relative && findCommand(word)) fail("missing time before " + quote(word));
            fail("bad time " + quote(word) + " (seconds, or +SECONDS after the previous line)");
        }
        if (!std::isfinite(*value)) fail("time must be a finite number, got " + quote(word));
        // The text is tested for a minus sign as well because "+-0" parses to negative zero, which
        // does not compare as less than 0.
        if (*value < 0 || (relative && digits.starts_with('-')))
            fail("time must not be negative, got " + quote(word));
        // parseScript relies on this check: fail never returns, so once time() has returned,
        // words[1] is there to read.
        if (!commandFollows) fail("missing command after the time");
        const double at = relative ? previous + *value : *value;
        if (at < previous) {
            std::ostringstream os;
            os << "time " << quote(word) << " is earlier than the previous line's " << previous
               << " (times must not go backwards)";
            fail(os.str());
        }
        return at;
    }

    float coordinate(std::string_view command, std::string_view axis, std::string_view word) const {
        const auto value = parseNumber(word);
        const std::string where = "'" + std::string(command) + "' " + std::string(axis);
        if (!value) fail(where + " must be a number, got " + quote(word));
        // The finite test comes after narrowing, so 1e39, which fits a double but overflows a
        // float, is refused too.
        const auto f = static_cast<float>(*value);
        if (!std::isfinite(f)) fail(where + " must be a finite number, got " + quote(word));
        return f;
    }

  private:
    // Held by reference, so a parser must not outlive the name it was given. parseScript makes a
    // new one for each line.
    const std::string& fileName_;
    int line_;
};

}  // namespace

std::string_view scriptCommandName(ScriptCommandKind kind) {
    for (const auto& c : kCommands)
        if (c.kind == kind) return c.word;
    return "?";
}

std::vector<ScriptCommand> parseScript(std::string_view text, const std::string& fileName) {
    std::vector<ScriptCommand> commands;
    double previous = 0;
    int lineNumber = 0;
    // Some editors start a UTF-8 file with a byte order mark; it is no part of the first time.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::size_t pos = 0;
    // The <= lets the empty piece after a final newline through as one more blank line. The loop
    // still ends, since the last line sets pos to size + 1.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        // Measured before the comment is cut off, so a long comment counts towards the limit as
        // well.
        if (line.size() > kMaxScriptLineBytes)
            LineParser(fileName, lineNumber)
                .fail("line longer than " + std::to_string(kMaxScriptLineBytes) + " bytes (" +
                      std::to_string(line.size()) + ")");

        // A '#' starts a comment even in the middle of a word, so a tap name cannot contain one.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = splitWords(line);
        if (words.empty()) continue;

        const LineParser p(fileName, lineNumber);
        ScriptCommand command;
        command.line = lineNumber;
        command.time = p.time(words[0], words.size() > 1, previous);

        const std::string_view word = words[1];
        const CommandShape* shape = findCommand(word);
        if (!shape) p.fail("unknown command " + quote(word));
        command.kind = shape->kind;

        // The time and the command word are not arguments. "1 press 10" has one argument where two
        // are needed and fails, while "1 quit now" has one too many and the message quotes "now".
        const std::size_t given = words.size() - 2;
        const std::string usage =
            "'" + std::string(word) + (shape->args.empty() ? "" : " ") + std::string(shape->args) + "'";
        if (given < static_cast<std::size_t>(shape->argCount))
            p.fail("'" + std::string(word) + "' needs " + std::string(shape->args));
        if (given > static_cast<std::size_t>(shape->argCount))
            p.fail("unexpected " + quote(words[2 + shape->argCount]) + " after " + usage);

        switch (shape->kind) {
            case ScriptCommandKind::Press:
            case ScriptCommandKind::Move:
            case ScriptCommandKind::Release:
                command.point = {p.coordinate(word, "X", words[2]), p.coordinate(word, "Y", words[3])};
                break;
            case ScriptCommandKind::Aim:
                // The world Z goes into point.y, because the point has only two components.
                command.point = {p.coordinate(word, "X", words[2]), p.coordinate(word, "Z", words[3])};
                break;
            case ScriptCommandKind::Key:
                if (auto key = keyFromName(words[2]))
                    command.key = *key;
                else
                    p.fail("unknown key " + quote(words[2]) + " (keys: A to Z, Escape, Space)");
                break;
            case ScriptCommandKind::Tap:
                // Copied, because the words point into text that loadScript drops on return.
                // Whether the name exists is only known once a scene is there, so ScriptDriver
                // finds that out.
                command.name = std::string(words[2]);
                break;
            case ScriptCommandKind::Quit:
                break;
        }
        // Stores the resolved time, so relative times add up: "1", "+0.5", "+0.5" become 1, 1.5
        // and 2.
        previous = command.time;
        commands.push_back(std::move(command));
    }
    return commands;
}

// The text is only meaningful when this returns true: a read error can leave part of it behind.
bool readScriptText(const std::filesystem::path& path, std::string& text, std::string& error) {
    text.clear();
    const auto tooLong = [&] {
        error = "longer than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
        text.clear();
        return false;
    };
    if (path == "-") {
        char buffer[65536];
        // A short last block sets the stream's fail state yet still delivers bytes, hence the
        // gcount test. 70000 bytes arrive as 65536, then 4464, and the third read gets none and
        // ends the loop.
        while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
            if (text.size() > kMaxScriptBytes) return tooLong();
        }
        if (std::cin.bad()) {
            error = "a read error";
            return false;
        }
        return true;
    }
    // Looked at before it is opened, so a pipe or a device is never read from or waited on.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "it is " + describeFileType(st.st_mode) + ", not a regular file";
        return false;
    }
    // Refuses an oversized file before opening it. The read loop counts again, since the size may
    // change in between.
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxScriptBytes) return tooLong();
    // O_NONBLOCK keeps the open from waiting if a pipe has taken the file's place, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The file may have been swapped for something else since it was looked at, or may grow.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // No early return from here on: failures clear `ok`, which skips or ends the loop and still
    // reaches the close.
    if (!ok) error = "it is not a regular file";
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            text.append(buffer, static_cast<std::size_t>(n));
            if (text.size() > kMaxScriptBytes) ok = tooLong();
        }
    }
    ::close(fd);
    return ok;
}

std::vector<ScriptCommand> loadScript(const std::filesystem::path& path) {
    // Escaped once here, and the same name then prefixes both read errors and parse errors.
    const std::string name = path == "-" ? "-" : escaped(path.string());
    std::string text;
    std::string error;
    if (!readScriptText(path, text, error)) throw ScriptError(name + ": cannot read the script: " + error);
    return parseScript(text, name);
}

}  // namespace sl
