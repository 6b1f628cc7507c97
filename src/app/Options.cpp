/*
 * Turns the command-line words into an Options value, or throws UsageError with a one-line reason
 * at the first thing it cannot accept. parseOptions walks the words once and hands numeric values
 * to small parsers, which take the whole text or nothing. Combinations of options are judged only
 * after the walk, so their order on the command line does not matter. The help text is kept here
 * too, apart from the parsing, so a new option has to be added in both places.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

#include "platform/core/DecimalText.h"
#include "platform/core/Quote.h"

namespace sl {
namespace {

// Reading into an unsigned type refuses a minus sign, and from_chars skips no leading spaces and
// takes no plus sign. A number past 64 bits comes back as an error instead of wrapping round.
std::uint64_t parseSeed(const std::string& text) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end has to be compared
    // as well: "12x" reads as 12 with `end` at the x, and is refused. Empty text already gives an
    // error code.
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError("--seed needs a whole number from 0 up, not " + quote(text));
    return value;
}

double parseSeconds(const std::string& text) {
    // Plain decimals only: no hex, no spaces, no infinities, nothing past the maximum.
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = parseDecimal(text.data(), end, value);
    // The finite test is needed beside the range: a NaN is neither below 0 nor above the maximum,
    // so both comparisons would let it through. Both 0 and kMaxSeconds themselves are accepted.
    // The cast to int makes the message say 86400, without the decimals to_string gives a double.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 ||
        value > kMaxSeconds)
        throw UsageError("--seconds needs a number of seconds from 0 to " +
                         std::to_string(static_cast<int>(kMaxSeconds)) + ", not " + quote(text));
    return value;
}

int parseCount(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A signed int does read "-5", so it is the range test that turns it away, along with 0 and
    // 1001.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxGeneratedLevels)
        throw UsageError("--generate needs a count of levels from 1 to " +
                         std::to_string(kMaxGeneratedLevels) + ", not " + quote(text));
    return value;
}

// Splits at the first x, lower case only: "800x600" gives 800 and 600, while "800x600x2" leaves
// "600x2" as the height, which fails because its end is not reached.
void parseSize(const std::string& text, Options& options) {
    const auto x = text.find('x');
    // Checks one side of the size but quotes the whole text in its error, so the user sees what
    // was typed.
    auto number = [&](const std::string& part) {
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (ec != std::errc() || end != part.data() + part.size() || value < 64 || value > 8192)
            throw UsageError("--size needs WIDTHxHEIGHT in pixels (64 to 8192 each), not " + quote(text));
        return value;
    };
    // Without an x there is nothing to split; the empty part always fails to parse, which throws
    // the usual size error before substr is reached.
    if (x == std::string::npos) number("");
    options.width = number(text.substr(0, x));
    options.height = number(text.substr(x + 1));
}

}  // namespace

// Expects the arguments without the program name, since the first word is already matched as an
// option. A repeated option that takes a value keeps the last one given. Optional fields left
// empty mean the option was not given, so the caller can pick a default.
Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves the loop's own index on, so the value is not read again as an option; call it once
        // for each option that takes a value. The reference it returns points into `args`.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            // An empty value is a variable that was never set, not a wish for the default.
            if (args[i + 1].empty()) throw UsageError(arg + " needs a value, not an empty one");
            return args[++i];
        };
        // Names must match exactly, and a value is always the next word: "--seed 5" works,
        // "--seed=5" is an unknown option.
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--levels")
            options.levelsDir = value();
        else if (arg == "--prefs")
            options.prefsFile = value();
        else if (arg == "--seed")
            options.seed = parseSeed(value());
        else if (arg == "--script")
            options.scriptFile = value();
        else if (arg == "--autoplay")
            options.autoplay = true;
        else if (arg == "--intro")
            options.intro = true;
        else if (arg == "--seconds")
            options.seconds = parseSeconds(value());
        else if (arg == "--report")
            options.reportFile = value();
        else if (arg == "--screenshot")
            options.screenshotFile = value();
        else if (arg == "--audio-out")
            options.audioOutFile = value();
        else if (arg == "--trace")
            options.traceFile = value();
        else if (arg == "--size")
            parseSize(value(), options);
        else if (arg == "--check-levels")
            options.checkLevels = true;
        else if (arg == "--play")
            options.playLevels = true;
        else if (arg == "--generate")
            options.generateCount = parseCount(value());
        else if (arg == "--levels-out")
            options.levelsOutDir = value();
        else if (arg == "--dev")
            options.dev = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--version")
            options.version = true;
        else
            throw UsageError("unknown option " + quote(arg));
    }
    if (options.playLevels && !options.checkLevels) throw UsageError("--play needs --check-levels");
    if (options.scriptFile && options.autoplay)
        throw UsageError("--script and --autoplay cannot be used together");
    // True when exactly one of the two was given; both or neither pass.
    if (options.generateCount.has_value() != options.levelsOutDir.has_value())
        throw UsageError("--generate and --levels-out go together");
    // This keeps --play away from --generate too, because --play has already been made to require
    // --check-levels.
    if (options.generateCount && options.checkLevels)
        throw UsageError("--generate writes levels; check them with a second run of --check-levels");
    if (options.traceFile && !options.headless) throw UsageError("--trace needs --headless");
    return options;
}

std::string usageText() {
    // A raw string: line breaks and indentation print as typed, and a closing parenthesis followed
    // directly by a double quote would end it early. The limits and defaults in it are typed by
    // hand, so a change to kMaxSeconds or to the default width and height must be repeated here.
    return R"(Usage: stoneleap [options]
  --headless            no window, no audio device, fixed 1/60 s frames, no real-time pacing
  --levels DIR          folder with levels.json and the level files (default: the installed levels/)
  --prefs FILE          save file (default: $XDG_DATA_HOME/stoneleap/prefs.json,
                        else ~/.local/share/stoneleap/prefs.json)
  --seed N              random seed (headless default 1; windowed default: time)
  --script FILE|-       timed input script (- = standard input)
  --autoplay            the built-in player plays (taps start, aims, collects, restarts)
  --intro               with --headless: fly the camera over each new level first, as windowed
                        runs and the browser always do (a script's times do not change)
  --seconds T           stop after T seconds of game time, at most 86400 (headless default 600);
                        a paused game still stops after T seconds of frames
  --report FILE|-       write the JSON report when the run ends (- = standard output)
  --screenshot FILE     write a PNG of the last frame when the run ends
  --audio-out FILE      record everything the mixer plays into a WAV file (16-bit PCM, mono,
                        48 kHz); headless runs record the sound a player would have heard
  --trace FILE          with --headless: write the world after every frame (poses, velocities,
                        random state, as float bits) to compare two builds of the game
  --size WxH            window or offscreen size, default 540x960
  --check-levels        validate the level files, print every error, exit 1 if any
  --play                with --check-levels: play every level too, print the smallest
                        winning crowds, the win rates of two skills and the campaign check,
                        exit 1 if a level is unwinnable, a dead end or locks, or a casual
                        campaign gets stuck
  --generate N          write N of the levels the game makes past the last level of the
                        folder (proven as in play, from --seed, default 1) as level files
  --levels-out DIR      with --generate: the folder to write them and their levels.json into
  --dev                 development aids: the FPS read-out and the development keys
                        (A spawns a further starting crowd, D wipes the save, screenshot keys)
  --help, --version
Exit codes: 0 normal end; 1 invalid level files or a save-file fault that stops the run;
2 bad command line or script.
)";
}

}  // namespace sl
