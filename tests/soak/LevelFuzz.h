// Seeded mutations of level files: the shipped levels and hand-made files at the ends of every
// range, damaged in their bytes or in their values, written into a levels folder of their own and
// read by the checker. A file the checker refuses must be answered with clean lines that name it;
// a file it passes is built and played for a few seconds of game time, by the built-in player or
// by a hostile script. A case passes when nothing throws, no sanitizer speaks and it ends within
// ten seconds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Fuzz.h"
#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "levels/LevelCheck.h"

namespace levelfuzz {

struct Figures {
    long cases = 0, refused = 0, played = 0, byBot = 0;
    double slowestCaseSeconds = 0;
};

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every level file of the shipped folder and of the hand-made edge folder.
inline std::vector<std::string> seeds() {
    std::vector<std::string> out;
    for (const char* dir : {STONELEAP_LEVELS_DIR, STONELEAP_LEVEL_SEEDS_DIR}) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".json" && entry.path().filename() != "levels.json")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());  // the same order, so a seed means the same cases
        for (const auto& file : files) out.push_back(readText(file));
    }
    return out;
}

// Edits that keep the file JSON and mostly keep it a level, so that many cases pass the checker
// and are played: numbers moved to the ends of their ranges and beyond, lists grown by copies of
// their own entries, fields dropped or given another type, operations and kinds swapped.
class ValueMutator {
  public:
    explicit ValueMutator(fuzz::Mutator& random) : random_(random) {}

    std::string mutate(const std::string& text) {
        nlohmann::json level = nlohmann::json::parse(text);
        const int edits = random_.pick(1, 2);
        for (int e = 0; e < edits; ++e) edit(level);
        return level.dump(random_.pick(0, 1) ? -1 : 2);
    }

  private:
    using json = nlohmann::json;

    void collect(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
        out.push_back(at);
        if (value.is_object())
            for (const auto& [key, item] : value.items()) collect(item, at / key, out);
        if (value.is_array())
            for (std::size_t i = 0; i < value.size(); ++i) collect(value[i], at / i, out);
    }

    json number(const json& old) {
        static const double ends[] = {0,  0.01,  0.05, 0.25, 0.5,    1,      2,     9,      10,   11,
                                      19, 20,    60,   61,   100,    500,    501,   1000,   2000, 10000,
                                      -1, -0.01, -10,  -100, -10000, 1e-300, 1e300, 100000, 0.6,  1.5};
        const double was = old.is_number() ? old.get<double>() : 1;
        switch (random_.pick(0, 9)) {
            case 0:
            case 1:
                return ends[random_.pick(0, static_cast<int>(std::size(ends)) - 1)];
            case 2:
            case 3:
                return was * (random_.pick(0, 1) ? 2 : 0.5);
            case 4:
                return -was;
            default:
                return old.is_number_integer() ? json(old.get<std::int64_t>() + random_.pick(-2, 2))
                                               : json(was + 1e-6 * random_.pick(-5, 5));
        }
    }

    json other(const json& old) {
        static const char* const words[] = {
            "+", "-", "x", "/", "×", "÷", "?", "lift", "swing", "outBounce", "inOutElastic", "linear", ""};
        switch (random_.pick(0, 5)) {
            case 0:
                return words[random_.pick(0, static_cast<int>(std::size(words)) - 1)];
            case 1:
                return nullptr;
            case 2:
                return random_.pick(0, 1) == 1;
            case 3:
                return json::array({number(old), number(old), number(old)});
            case 4:
                return json::object();
            default:
                return number(old);
        }
    }

    void edit(json& level) {
        std::vector<json::json_pointer> paths;
        collect(level, json::json_pointer(), paths);
        const json::json_pointer at =
            paths[static_cast<std::size_t>(random_.pick(0, static_cast<int>(paths.size()) - 1))];
        if (at.empty()) return;
        json& value = level[at];
        json& parent = level[at.parent_pointer()];
        switch (random_.pick(0, 9)) {
            case 0:
            case 1:
            case 2:
            case 3:
                if (value.is_number())
                    value = number(value);
                else if (value.is_string())
                    value = other(value);
                break;
            case 4: {  // a list grows by copies of one of its entries
                if (!value.is_array() || value.empty()) break;
                const json copy =
                    value[static_cast<std::size_t>(random_.pick(0, static_cast<int>(value.size()) - 1))];
                const int times = random_.pick(0, 3) == 0 ? random_.pick(20, 600) : random_.pick(1, 4);
                for (int k = 0; k < times; ++k) value.push_back(copy);
                break;
            }
            case 5:  // dropped
                if (parent.is_object())
                    parent.erase(at.back());
                else if (parent.is_array())
                    parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
                break;
            case 6:
                value = other(value);
                break;
            case 7: {  // a field of another part of the file, where it does not belong
                if (!value.is_object()) break;
                static const char* const keys[] = {"moving",  "right", "archers", "findRadius", "recruits",
                                                   "enemies", "boss",  "places",  "group",      "curve"};
                value[keys[random_.pick(0, static_cast<int>(std::size(keys)) - 1)]] = other(json(1));
                break;
            }
            case 8:  // a point moved
                if (value.is_array() && value.size() == 3 && value[0].is_number())
                    value[static_cast<std::size_t>(random_.pick(0, 2))] = number(value[0]);
                break;
            default:  // an entry swapped with its neighbour
                if (parent.is_array() && parent.size() > 1) {
                    const auto i = static_cast<std::size_t>(std::stoul(at.back()));
                    std::swap(parent[i], parent[(i + 1) % parent.size()]);
                }
                break;
        }
    }

    fuzz::Mutator& random_;
};

// Aborts the process, naming the case, when one case runs for a minute: a hang would otherwise
// end only at the test's time-out, without a word of which file caused it.
class Watchdog {
  public:
    Watchdog()
        : thread_([this] {
              while (!stop_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  const long started = caseStart_.load();
                  if (started >= 0 && nowMs() - started > 60000) {
                      std::fprintf(stderr, "level fuzz: case %ld hangs (over 60 s)\n", case_.load());
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }
    void begin(long n) {
        case_ = n;
        caseStart_ = nowMs();
    }
    void end() { caseStart_ = -1; }

  private:
    static long nowMs() {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
    }
    std::atomic<bool> stop_{false};
    std::atomic<long> case_{-1};
    std::atomic<long> caseStart_{-1};
    std::thread thread_;
};

// Runs cases until `more()` says stop; a case that passes the checker is played for `seconds`. A
// case slower than `slowCaseSeconds` of wall clock fails (0: only the watchdog's hang limit holds,
// for runs on a loaded machine where wall clock says nothing about the level).
inline Figures run(std::uint64_t seed, const std::filesystem::path& dir,
                   const std::function<bool(long)>& more, double seconds, double slowCaseSeconds) {
    Figures figures;
    fuzz::Mutator bytes(seed);
    ValueMutator values(bytes);
    const std::vector<std::string> originals = seeds();
    const std::filesystem::path file = dir / "fuzz.json";
    {
        std::ofstream list(dir / "levels.json");
        list << R"({"levels": ["fuzz.json"]})";
    }
    Watchdog watchdog;
    for (long n = 0; more(n) && !::testing::Test::HasFailure(); ++n) {
        const auto started = std::chrono::steady_clock::now();
        watchdog.begin(n);
        const std::string& original = originals[static_cast<std::size_t>(n) % originals.size()];
        // Two cases in three keep the syntax; the rest, and now and then a kept one, lose it.
        std::string text = n % 3 == 2 ? original : values.mutate(original);
        if (n % 3 == 2 || bytes.pick(0, 7) == 0) text = bytes.mutate(text, originals);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << text;
        }

        std::vector<std::string> problems;
        std::vector<sl::LevelDefinition> levels = sl::readLevels(dir, problems);
        if (!problems.empty()) {
            ++figures.refused;
            for (const std::string& line : problems) {
                fuzz::expectCleanLine(line, text);
                EXPECT_EQ(line.rfind(file.string() + ": ", 0), 0u) << line.substr(0, 200);
            }
        } else {
            // The checker passed it: the game must build and play it.
            sl::GameRunSettings settings;
            settings.seed = static_cast<std::uint64_t>(n);
            settings.prefs = std::make_shared<sl::Prefs>();
            settings.prefs->setInt("initPeopleNum", bytes.pick(1, 19));
            try {
                settings.levels = {sl::buildLevelTemplate(levels.at(0))};
                sl::GameRun game(settings);
                if (bytes.pick(0, 1) == 0) {
                    // The simple choice: a plan made ahead would play the level many times over.
                    sl::AutoPlayerOptions simple;
                    simple.mode = sl::AutoPlay::Simple;
                    game.playAutomatically(simple);
                    ++figures.byBot;
                } else {
                    std::vector<sl::ScriptCommand> commands;
                    try {
                        commands = sl::parseScript("0.2 tap start\n" + bytes.hostileScript(), "fuzz.txt");
                    } catch (const sl::ScriptError&) {
                        commands = sl::parseScript("0.2 tap start\n0.5 aim 0 7\n", "fuzz.txt");
                    }
                    game.playScript(std::move(commands), "fuzz.txt");
                }
                game.runUntil(seconds);
                (void)game.report().dump();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "a level the checker passed threw: " << e.what() << "\n"
                              << text.substr(0, 2000);
            }
            ++figures.played;
        }
        ++figures.cases;
        watchdog.end();

        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        figures.slowestCaseSeconds = std::max(figures.slowestCaseSeconds, took);
        if (slowCaseSeconds > 0) {
            EXPECT_LT(took, slowCaseSeconds) << "case " << n << " took " << took << " s:\n"
                                             << text.substr(0, 2000);
        }
    }
    return figures;
}

inline void record(const Figures& f) {
    ::testing::Test::RecordProperty("cases", std::to_string(f.cases));
    ::testing::Test::RecordProperty("played", std::to_string(f.played));
    std::printf(
        "level fuzz: %ld cases, %ld refused by the checker, %ld played (%ld by the built-in player); "
        "slowest case %.2f s\n",
        f.cases, f.refused, f.played, f.byBot, f.slowestCaseSeconds);
}

}  // namespace levelfuzz
