#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace sl {

namespace {

struct CommandShape {
    ScriptCommandKind kind;
    std::string_view word;
    std::string_view args;  // as error messages show them; empty when none
    int argCount;
};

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

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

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
    auto [ptr, ec] = std::from_chars(word.data(), end, value, std::chars_format::general);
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

    double time(std::string_view word, bool commandFollows, double previous) const {
        const bool relative = word.starts_with('+');
        const std::string_view digits = relative ? word.substr(1) : word;
        const auto value = parseNumber(digits);
        if (!value) {
            // "press 1 2" is far likelier a forgotten time than a strange one.
            if (!relative && findCommand(word)) fail("missing time before '" + std::string(word) + "'");
            fail("bad time '" + std::string(word) + "' (seconds, or +SECONDS after the previous line)");
        }
        if (!std::isfinite(*value)) fail("time must be a finite number, got '" + std::string(word) + "'");
        if (*value < 0 || (relative && digits.starts_with('-')))
            fail("time must not be negative, got '" + std::string(word) + "'");
        if (!commandFollows) fail("missing command after the time");
        const double at = relative ? previous + *value : *value;
        if (at < previous) {
            std::ostringstream os;
            os << "time " << word << " is earlier than the previous line's " << previous
               << " (times must not go backwards)";
            fail(os.str());
        }
        return at;
    }

    float coordinate(std::string_view command, std::string_view axis, std::string_view word) const {
        const auto value = parseNumber(word);
        const std::string where = "'" + std::string(command) + "' " + std::string(axis);
        if (!value) fail(where + " must be a number, got '" + std::string(word) + "'");
        const auto f = static_cast<float>(*value);
        if (!std::isfinite(f)) fail(where + " must be a finite number, got '" + std::string(word) + "'");
        return f;
    }

  private:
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
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;

        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = splitWords(line);
        if (words.empty()) continue;

        const LineParser p(fileName, lineNumber);
        ScriptCommand command;
        command.line = lineNumber;
        command.time = p.time(words[0], words.size() > 1, previous);

        const std::string_view word = words[1];
        const CommandShape* shape = findCommand(word);
        if (!shape) p.fail("unknown command '" + std::string(word) + "'");
        command.kind = shape->kind;

        const std::size_t given = words.size() - 2;
        const std::string usage =
            "'" + std::string(word) + (shape->args.empty() ? "" : " ") + std::string(shape->args) + "'";
        if (given < static_cast<std::size_t>(shape->argCount))
            p.fail("'" + std::string(word) + "' needs " + std::string(shape->args));
        if (given > static_cast<std::size_t>(shape->argCount))
            p.fail("unexpected '" + std::string(words[2 + shape->argCount]) + "' after " + usage);

        switch (shape->kind) {
            case ScriptCommandKind::Press:
            case ScriptCommandKind::Move:
            case ScriptCommandKind::Release:
                command.point = {p.coordinate(word, "X", words[2]), p.coordinate(word, "Y", words[3])};
                break;
            case ScriptCommandKind::Aim:
                command.point = {p.coordinate(word, "X", words[2]), p.coordinate(word, "Z", words[3])};
                break;
            case ScriptCommandKind::Key:
                if (auto key = keyFromName(words[2]))
                    command.key = *key;
                else
                    p.fail("unknown key '" + std::string(words[2]) + "' (keys: A to Z, Escape, Space)");
                break;
            case ScriptCommandKind::Tap:
                command.name = std::string(words[2]);
                break;
            case ScriptCommandKind::Quit:
                break;
        }
        previous = command.time;
        commands.push_back(std::move(command));
    }
    return commands;
}

std::vector<ScriptCommand> loadScript(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw ScriptError(name + ": cannot read the script: it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(name + ": cannot read the script");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ScriptError(name + ": cannot read the script");
    return parseScript(text.str(), name);
}

}  // namespace sl
