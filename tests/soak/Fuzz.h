// Seeded mutations of save files and scripts, fed to the save reader, the stored-value rules, the
// script parser and now and then a whole headless run. A case passes when it gives a sound
// default or one clean line: no crash, no sanitizer report, no exception other than the refusals,
// and no case taking over ten seconds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "framework/DataStore.h"
#include "framework/NameCode.h"
#include "levels/LevelCheck.h"
#include "platform/core/RunContext.h"
#include "platform/prefs/Prefs.h"

namespace fuzz {

// Totals of one run() call. Each finished case adds one to saves and one to scripts, so those two
// stay equal; runs grows only for the cases that are also played.
struct Figures {
    long saves = 0, scripts = 0, runs = 0;
    // Subsets of the counts above: saves that came up empty with a warning, and scripts refused
    // with a ScriptError.
    long corruptSaves = 0, badScripts = 0;
    double slowestCaseSeconds = 0;
};

// run() takes these in turn on its odd cases by n / 2: cases 1, 3, 5 and 7 use entries 0 to 3, and
// case 9 starts over. Indexing by n itself would reach only entries 1 and 3.
inline const std::vector<std::string>& saveSeeds() {
    static const std::vector<std::string> seeds = {
        R"({"LevelNum": 3, "TotalMoney": 120, "initPeopleNum": 2, "income": 3, "incomePrice": 25, "initPrice": 30,
            "sound": 1, "vibrator": 0, "VibratorEnable": 1, "GuidePanel": 1})",
        R"({})",
        R"({"LevelNum": 2147483647, "initPeopleNum": 100000, "sound": 2, "vibrator": -5})",
        R"({"TotalMoney": 1.5, "LevelNum": "7", "x": [[[[1, {"a": [null, true]}]]]], "s": "\u00e9\ud83e\udea8"})",
    };
    return seeds;
}

// The second script starts with a UTF-8 byte order mark. Its literal is split there because a hex
// escape takes every hex digit that follows, so the "0" of "0 tap" would otherwise become part of
// \xbf.
inline const std::vector<std::string>& scriptSeeds() {
    static const std::vector<std::string> seeds = {
        "# a level\n0.5 tap start\n+1 aim 1.5 7\n+0.1 press 270 480\n+0.1 move 300 500\n+0.1 release 300 "
        "500\n"
        "4 key Space\n4.5 key A\n6 tap settings\n6.2 tap sound\n12 quit\n",
        "\xef\xbb\xbf"
        "0 tap start\n0 tap start\n0 tap income\n+0.016 tap initPeople\n1 tap next\n1 tap restart\n",
        "0 press 1e30 -1e30\n0 aim -1000 1000\n0 key Escape\n",
    };
    return seeds;
}

// One of a few dozen edits, chosen and placed by the seeded generator.
class Mutator {
  public:
    // The same seed repeats the same cases only while the draws come in the same number and order.
    // An extra pick() anywhere shifts every case after it.
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    // Works on its own copy and applies one to four edits, each to the result of the one before.
    // others must hold at least one text, since the splice edit picks an index from 0 to size - 1.
    std::string mutate(std::string text, const std::vector<std::string>& others) {
        const int edits = pick(1, 4);
        for (int e = 0; e < edits; ++e) edit(text, others);
        return text;
    }

    // A save that stays valid JSON with hostile values under the keys the game reads.
    std::string hostileSave() {
        static const char* const keys[] = {"LevelNum",       "TotalMoney", "initPeopleNum", "income",
                                           "incomePrice",    "initPrice",  "sound",         "vibrator",
                                           "VibratorEnable", "GuidePanel"};
        nlohmann::json save = nlohmann::json::object();
        const int count = pick(1, 6);
        // The same key can be drawn twice; the later value then replaces the earlier, so the
        // object may hold fewer than count keys. The bound 9 must follow the length of keys.
        for (int k = 0; k < count; ++k) save[keys[pick(0, 9)]] = hostileValue(pick(0, 3));
        return save.dump(pick(0, 1) ? -1 : 2);
    }

    // Lines of real commands with extreme times, points, keys and names.
    std::string hostileScript() {
        // Mostly steps after the previous line, so the times rarely go backwards; numbers mostly
        // finite, so most scripts parse and play.
        static const char* const times[] = {"+0",     "+0.5", "+0", "+1",    "+1e-9",
                                            "+0.016", "+0.1", "+3", "+1e300"};
        // The ends of float: 3.4e38 lies just under its largest value, 1e-45 is below its smallest
        // normal one, and 1e30 fits but its square does not.
        static const char* const numbers[] = {"0",      "-1",    "270", "1e30", "-1e30",
                                              "3.4e38", "1e-45", "480", "-0"};
        static const char* const names[] = {"start",       "income",   "initPeople", "next",
                                            "restart",     "settings", "sound",      "vibration",
                                            "StartButton", "nothing",  "LevelParent"};
        static const char* const keys[] = {"A", "D", "Space", "Escape", "S", "Q"};
        std::string text;
        const int lines = pick(1, 60);
        for (int i = 0; i < lines; ++i) {
            // The bounds in these picks are the last index of each table and must change with it.
            // "+0" stands twice in times, so two lines in nine share the moment of the line
            // before.
            text += times[pick(0, 8)];
            switch (pick(0, 5)) {
                case 0:
                    text += std::string(" tap ") + names[pick(0, 10)];
                    break;
                case 1:
                    text += std::string(" key ") + keys[pick(0, 5)];
                    break;
                case 2:
                    text += std::string(" aim ") + numbers[pick(0, 8)] + " " + numbers[pick(0, 8)];
                    break;
                case 3:
                    text += std::string(" press ") + numbers[pick(0, 8)] + " " + numbers[pick(0, 8)];
                    break;
                case 4:
                    text += std::string(" release ") + numbers[pick(0, 8)] + " " + numbers[pick(0, 8)];
                    break;
                default:
                    text += std::string(" move ") + numbers[pick(0, 8)] + " " + numbers[pick(0, 8)];
                    break;
            }
            // About one line in six ends in a comment and a carriage return, so one script mixes
            // both kinds of line ending.
            text += pick(0, 5) == 0 ? " # note\r\n" : "\n";
        }
        return text;
    }

    // Kind 0 is an integer, 1 a fraction or a huge double, 2 a string or null, and anything else
    // an integer buried in arrays. The integers include both 32-bit limits and values past them:
    // 4294967296 cut to 32 bits would read as 0.
    nlohmann::json hostileValue(int kind) {
        static const std::int64_t ints[] = {0,
                                            1,
                                            2,
                                            -1,
                                            -5,
                                            19,
                                            20,
                                            46341,
                                            100000,
                                            2147483647,
                                            -2147483648LL,
                                            4294967296LL,
                                            9223372036854775807LL};
        switch (kind) {
            case 0:
                return ints[pick(0, 12)];
            case 1:
                return pick(0, 1) ? nlohmann::json(1.5) : nlohmann::json(1e300);
            case 2:
                return pick(0, 1) ? nlohmann::json("1") : nlohmann::json(nullptr);
            default: {
                nlohmann::json nested = ints[pick(0, 12)];
                // Each pass wraps the value once more, so 19 with d = 2 becomes [[19]]. Calling
                // array() makes sure of a one-element array, where plain braces could be taken as
                // a copy of the value.
                for (int d = pick(1, 12); d > 0; --d) nested = nlohmann::json::array({nested});
                return nested;
            }
        }
    }
    // Both ends are included, and low must not exceed high. It is public so that the loops running
    // the cases draw from the same generator as the edits.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  private:
    // A position from 0 up to and including the size, which suits insert, resize and substr but
    // not indexing. Callers that need a character take it modulo the size: in a text of 5, a draw
    // of 5 becomes 0. They must rule out an empty text first.
    std::size_t at(const std::string& text) {
        return text.empty() ? 0 : pick(0, static_cast<int>(text.size()));
    }

    // Makes one of ten edits, all equally likely. Those that need a character to work on leave an
    // empty text as it is, so a call may change nothing.
    void edit(std::string& text, const std::vector<std::string>& others) {
        static const char* const tokens[] = {
            "[",
            "{",
            "]",
            "}",
            "\"",
            "\\",
            ",",
            ":",
            "-",
            "+",
            ".",
            "e",
            "\n",
            "\r",
            "\t",
            " ",
            "#",
            "\xef\xbb\xbf",
            "\x1b[2J",
            std::string_view("\0", 1).data(),
            "\xff",
            "\xc3",
            "\xe2\x80\xae",
            "2147483647",
            "-2147483648",
            "4294967296",
            "18446744073709551616",
            "1e309",
            "-0",
            "0x10",
            "nan",
            "inf",
            "1e-400",
            "true",
            "null",
            "tap",
            "press",
            "aim",
            "key",
            "quit",
            "move",
            "release",
            "+",
            "+-1",
            "LevelNum",
            "initPeopleNum",
            "sound",
            "vibrator",
            "Space",
            "StartButton",
        };
        // Counted from the array itself, so a token can be added without touching the pick below.
        const std::size_t tokenCount = sizeof tokens / sizeof tokens[0];
        switch (pick(0, 9)) {
            case 0: {  // flip a bit
                if (text.empty()) break;
                const std::size_t i = at(text) % text.size();
                // Flips exactly one bit: 'a' (0x61) with bit 5 becomes 'A' (0x41). Bit 7 turns an
                // ASCII character into a byte that is not valid UTF-8 alone.
                text[i] = static_cast<char>(text[i] ^ (1 << pick(0, 7)));
                break;
            }
            case 1: {  // a token, NUL included
                const int t = pick(0, static_cast<int>(tokenCount) - 1);
                // A C string ends at its first NUL, so the NUL entry of the table reads back as
                // empty. It is turned into a one-character string here, or the insert would add
                // nothing.
                const std::string token = std::string(tokens[t]).empty() ? std::string(1, '\0') : tokens[t];
                text.insert(at(text), token);
                break;
            }
            case 2: {  // delete a run
                if (text.empty()) break;
                const std::size_t i = at(text) % text.size();
                // erase() stops at the end of the text, so a length reaching past it is fine; only
                // the start has to be in range.
                text.erase(i, static_cast<std::size_t>(pick(1, 64)));
                break;
            }
            case 3: {  // repeat a run, sometimes many times
                if (text.empty()) break;
                const std::size_t i = at(text) % text.size();
                const std::string run = text.substr(i, static_cast<std::size_t>(pick(1, 32)));
                // One time in four the run is repeated by the hundreds or thousands, adding at
                // most 32 * 5000 = 160000 bytes.
                const int times = pick(0, 3) == 0 ? pick(100, 5000) : pick(1, 8);
                std::string repeated;
                for (int k = 0; k < times; ++k) repeated += run;
                text.insert(i, repeated);
                break;
            }
            case 4: {  // deep nesting
                // One time in three the depth is in the tens of thousands or more, enough to
                // exhaust the stack of a reader that recurses once per level without a limit.
                const int depth = pick(0, 2) == 0 ? pick(10000, 250000) : pick(1, 40);
                const std::size_t i = at(text);
                text.insert(i, std::string(static_cast<std::size_t>(depth), pick(0, 1) ? '[' : '{'));
                // The closing brackets go to the end of the text, so all that followed the
                // insertion point ends up inside the nesting. They match only '['; after '{' they
                // are the wrong kind, and half the time none are added.
                if (pick(0, 1)) text.append(static_cast<std::size_t>(depth), ']');
                break;
            }
            case 5:  // cut short
                text.resize(at(text));
                break;
            case 6: {  // splice with another seed
                const std::string& other =
                    others[static_cast<std::size_t>(pick(0, static_cast<int>(others.size()) - 1))];
                // The head of this text, possibly empty or whole, joined to a tail of the other.
                // The check for an empty seed avoids a modulo by zero.
                text = text.substr(0, at(text)) + other.substr(other.empty() ? 0 : at(other) % other.size());
                break;
            }
            case 7: {  // a very long word or line
                // A message that quotes such a word in full can break the 600-character limit of
                // expectCleanLine().
                text.insert(at(text), std::string(static_cast<std::size_t>(pick(100, 9000)), 'w'));
                break;
            }
            case 8: {  // many commands at one time
                std::string many;
                const int count = pick(1, 3000);
                for (int k = 0; k < count; ++k) many += "1 tap settings\n";
                text.insert(at(text), many);
                break;
            }
            default: {  // a random byte
                // The form with a count inserts a single character. Values from 128 up may turn
                // negative in the cast, but the byte stays the same.
                text.insert(at(text), 1, static_cast<char>(pick(0, 255)));
                break;
            }
        }
    }

    std::mt19937_64 random_;
};

// Loaded and built on the first call only, then shared by all later played cases, so the time of
// building counts towards the first of them.
inline const std::vector<sl::Template>& shippedLevels() {
    static const std::vector<sl::Template> levels = [] {
        std::vector<sl::Template> t;
        for (const sl::LevelDefinition& def : sl::loadLevels(STONELEAP_LEVELS_DIR))
            t.push_back(sl::buildLevelTemplate(def));
        return t;
    }();
    return levels;
}

// A message the player sees: one line, short, nothing a terminal would act on.
inline void expectCleanLine(const std::string& line, const std::string& input) {
    EXPECT_EQ(line.find('\n'), std::string::npos)
        << line.substr(0, 200) << "\nfrom: " << input.substr(0, 200);
    // Escape starts a terminal control sequence, and the mutator inserts one, so a message that
    // echoes its input raw is caught here. The quoted text is cut to 200 characters to keep a
    // failure readable.
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line.substr(0, 200);
    EXPECT_LT(line.size(), 600u) << line.substr(0, 200);
}

// Runs cases until `more()` says stop. Every `runEvery`th case is also played for two seconds.
inline Figures run(std::uint64_t seed, const std::filesystem::path& dir,
                   const std::function<bool(long)>& more, int runEvery) {
    Figures figures;
    // One mutator serves all cases, so case n can be repeated only by running from case 0 with the
    // same seed. runEvery must match too, because a played case draws once more.
    Mutator mutator(seed);
    const auto file = dir / "prefs.json";
    // Stops after the first case with a failure, so the last case run is the one to look into.
    for (long n = 0; more(n) && !::testing::Test::HasFailure(); ++n) {
        const auto started = std::chrono::steady_clock::now();
        const auto& saves = saveSeeds();
        const auto& scripts = scriptSeeds();
        // Half the cases keep the form (valid JSON, real commands) and carry hostile values; the
        // other half break the form itself.
        const bool keepForm = n % 2 == 0;
        std::string save =
            keepForm ? mutator.hostileSave() : saves[static_cast<std::size_t>(n / 2) % saves.size()];
        std::string scriptText =
            keepForm ? mutator.hostileScript() : scripts[static_cast<std::size_t>(n / 2) % scripts.size()];
        // A quarter of the well-formed saves are damaged as well, and the script below is drawn
        // for separately, so one may be broken while the other stays whole.
        if (!keepForm || mutator.pick(0, 3) == 0) save = mutator.mutate(save, saves);
        if (!keepForm || mutator.pick(0, 3) == 0) scriptText = mutator.mutate(scriptText, scripts);

        // The save: read, read through the rules, written, read again.
        std::filesystem::remove(file);
        // The temporary stream is closed at the end of this statement, so the whole text is in the
        // file before the store opens it. Binary mode keeps line endings as they were generated.
        std::ofstream(file, std::ios::binary) << save;
        std::vector<std::string> warnings;
        auto sink = [&](const std::string& line) { warnings.push_back(line); };
        {
            // A run of its own: the store lets go of the file as the run ends.
            sl::RunContext run;
            auto prefs = std::make_shared<sl::Prefs>(file, sink);
            // An empty store alone is not enough: the seed {} is empty too but gives no warning.
            // This has to come before the write below, which puts a key into the store.
            figures.corruptSaves += prefs->content().empty() && !warnings.empty() ? 1 : 0;
            sl::DataStore::bind(prefs);
            // The values are thrown away; what matters is that no stored type or size makes a read
            // crash or throw.
            for (const std::string* key :
                 {&sl::NameCode::LevelNum, &sl::NameCode::TotalMoney, &sl::NameCode::initPeopleNum,
                  &sl::NameCode::income, &sl::NameCode::incomePrice, &sl::NameCode::initPrice,
                  &sl::NameCode::PreSound, &sl::NameCode::PreVibrator, &sl::NameCode::VibratorEnable})
                (void)sl::DataStore::getInt(*key, 1);
            // The case number differs from case to case, so reading it back below proves that this
            // very write arrived.
            sl::DataStore::setInt(sl::NameCode::TotalMoney, static_cast<int>(n));
        }
        {
            // The change is on disk, or the store said it could not save it.
            const bool refusedSave = std::any_of(
                warnings.begin(), warnings.end(),
                [](const std::string& line) { return line.find("cannot save") != std::string::npos; });
            sl::Prefs again(file, sink);
            if (!refusedSave) {
                // The default of -1 can't equal a case number, so a missing key fails as surely as
                // a wrong value.
                EXPECT_EQ(again.getInt(sl::NameCode::TotalMoney, -1), static_cast<int>(n))
                    << save.substr(0, 200);
            }
        }
        // Done after both stores are gone, so the lines from reopening the file are checked too.
        for (const std::string& line : warnings) expectCleanLine(line, save);
        ++figures.saves;

        // The script: parsed, or refused with one clean line.
        std::vector<sl::ScriptCommand> commands;
        bool parsed = true;
        try {
            // Only ScriptError counts as a refusal. Any other exception leaves run() and fails the
            // test.
            commands = sl::parseScript(scriptText, "fuzz.txt");
        } catch (const sl::ScriptError& e) {
            parsed = false;
            ++figures.badScripts;
            expectCleanLine(e.what(), scriptText);
        }
        ++figures.scripts;

        // Case 0 is played, and 0 or less for runEvery plays none. An even number such as 50
        // selects only even cases, which start from the hostile generators; an odd one would bring
        // in the mutated seeds too.
        if (runEvery > 0 && n % runEvery == 0) {
            sl::GameRunSettings settings;
            settings.seed = static_cast<std::uint64_t>(n);
            settings.dev = mutator.pick(0, 1) == 1;
            settings.levels = shippedLevels();
            // Opens the file as the steps above left it. The warnings are dropped because this
            // file's lines have been checked already.
            settings.prefs = std::make_shared<sl::Prefs>(file, [](const std::string&) {});
            sl::GameRun game(settings);
            // After a refused script the game still runs, on the save alone. The commands are
            // moved out and must not be used after this.
            if (parsed) game.playScript(std::move(commands), "fuzz.txt");
            game.runUntil(2);
            if (game.script() && game.script()->failure())
                expectCleanLine(*game.script()->failure(), scriptText);
            (void)game.report().dump();
            ++figures.runs;
        }

        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (seconds > figures.slowestCaseSeconds) figures.slowestCaseSeconds = seconds;
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros can't be used in a
        // function that returns a value. The failure ends the loop at its next check.
        EXPECT_LT(seconds, 10.0) << "case " << n << " took " << seconds << " s";
    }
    return figures;
}

// Must be called while a test is running, so that the properties land on that test in the report;
// the printed line is for the console.
inline void record(const Figures& f) {
    ::testing::Test::RecordProperty("saves", std::to_string(f.saves));
    ::testing::Test::RecordProperty("scripts", std::to_string(f.scripts));
    ::testing::Test::RecordProperty("runs", std::to_string(f.runs));
    std::printf("fuzz: %ld saves (%ld corrupt), %ld scripts (%ld refused), %ld runs; slowest case %.2f s\n",
                f.saves, f.corruptSaves, f.scripts, f.badScripts, f.runs, f.slowestCaseSeconds);
}

}  // namespace fuzz
