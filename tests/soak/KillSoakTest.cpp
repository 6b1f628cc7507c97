// Saving runs killed at random moments, and copies side by side: whatever the moment, the next start
// reads a save that parses and holds the last completed write or the one in flight, never an older one.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fstream>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "levels/LevelCheck.h"
#include "levels/LevelLoader.h"
#include "platform/prefs/Prefs.h"

namespace {

// The child saves 1, 2, 3, … under "n" (with some padding, so a save takes a while to write) and
// reports each number on `report` once its save has returned.
[[noreturn]] void saveForEver(const std::filesystem::path& file, int report) {
    sl::Prefs prefs(file, [](const std::string&) {});
    prefs.setString("pad", std::string(4096, 'p'));
    for (std::int32_t n = prefs.getInt("n", 0) + 1;; ++n) {
        prefs.setInt("n", n);
        if (::write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
    }
}

TEST(KillSoak, TwoHundredKillsNeverLoseACompletedSave) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "kill-soak-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path file = dir / "prefs.json";
    std::mt19937 random(20261224);
    std::int32_t lastCompleted = 0;
    int midSave = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE(kill);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveForEver(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // Waiting for a random number of reports puts the kill at a random moment of a later save:
        // the child runs on while this process wakes up and sends the signal.
        const int wait = std::uniform_int_distribution<int>(1, 40)(random);
        std::int32_t n = 0;
        for (int i = 0; i < wait && ::read(pipeEnds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n); ++i)
            lastCompleted = n;
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Reports already in the pipe are saves that completed before the kill.
        while (::read(pipeEnds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) lastCompleted = n;
        ::close(pipeEnds[0]);

        std::vector<std::string> warnings;
        sl::Prefs reopened(file, [&](const std::string& line) { warnings.push_back(line); });
        EXPECT_TRUE(warnings.empty()) << warnings[0];
        const std::int32_t saved = reopened.getInt("n", -1);
        EXPECT_GE(saved, lastCompleted);
        EXPECT_LE(saved, lastCompleted + 1);
        midSave += saved > lastCompleted ? 1 : 0;
        lastCompleted = saved;
        ASSERT_FALSE(std::filesystem::exists(dir / "prefs.json.corrupt"));
    }
    // Some kills land after a save reached the disk but before the child could tell.
    RecordProperty("killsAfterAnUnreportedSave", midSave);
    std::filesystem::remove_all(dir);
}

// The shipped levels and every hand-made edge level the checker lets through (the ones of the
// attack that found jumps of minutes and movers stacked on one spot among them, once mended), in
// one folder.
std::vector<sl::LevelDefinition> hostileFolder(const std::filesystem::path& dir) {
    std::vector<sl::LevelDefinition> levels = sl::loadLevels(STONELEAP_LEVELS_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(STONELEAP_LEVEL_SEEDS_DIR)) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(entry.path(), dir / "edge.json");
        std::ofstream(dir / "levels.json") << R"({"levels": ["edge.json"]})";
        if (sl::checkLevels(dir).empty()) levels.push_back(sl::loadLevel(dir / "edge.json"));
    }
    std::filesystem::remove_all(dir);
    return levels;
}

sl::GameRunSettings onTheSave(const std::filesystem::path& file,
                              const std::vector<sl::LevelDefinition>& levels,
                              std::vector<std::string>* warnings = nullptr) {
    sl::GameRunSettings s;
    s.prefs = std::make_shared<sl::Prefs>(file, [warnings](const std::string& line) {
        if (warnings) warnings->push_back(line);
    });
    for (const auto& level : levels) s.levels.push_back(sl::buildLevelTemplate(level));
    return s;
}

nlohmann::json onDisk(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return nlohmann::json::parse(in, nullptr, false);
}

// The built-in player plays the hostile folder, killed at random frames: every start reads a save
// that parses, and the level reached never goes back.
TEST(KillSoak, GameRunsKilledAtRandomOnHostileLevelsNeverGoBack) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "kill-game-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path file = dir / "prefs.json";
    const std::vector<sl::LevelDefinition> levels = hostileFolder(dir / "levels");
    std::mt19937 random(20270105);
    int reached = 1;
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE(kill);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            sl::GameRun run(onTheSave(file, levels));
            run.playAutomatically();
            for (std::int32_t frame = 0;; ++frame) {
                run.frame();
                if (::write(pipeEnds[1], &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame))
                    ::_exit(3);
            }
        }
        ::close(pipeEnds[1]);
        const int frames = std::uniform_int_distribution<int>(1, 3000)(random);
        std::int32_t n = 0;
        for (int i = 0; i < frames && ::read(pipeEnds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);
             ++i) {
        }
        // What is on disk now is a completed save: the kill may only add to it.
        const nlohmann::json before = onDisk(file);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeEnds[0]);
        const nlohmann::json after = onDisk(file);
        if (before.is_discarded()) continue;  // nothing saved yet
        ASSERT_TRUE(after.is_object());
        EXPECT_GE(after.value("LevelNum", 1), before.value("LevelNum", 1));
        EXPECT_GE(after.value("LevelNum", 1), reached);
        reached = after.value("LevelNum", 1);
        ASSERT_FALSE(std::filesystem::exists(dir / "prefs.json.corrupt"));
    }
    RecordProperty("levelReached", reached);
    std::filesystem::remove_all(dir);
}

// Two copies of the game on one save whose lock cannot be taken: each says so once and neither
// saves, so the player who played on in one never finds the other's older progress over it.
TEST(KillSoak, TwoCopiesWithAnUnusableLockNeverSaveOverEachOther) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "two-copies-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path file = dir / "prefs.json";
    const std::filesystem::path lock = dir / "prefs.json.lock";
    const std::vector<sl::LevelDefinition> levels = sl::loadLevels(STONELEAP_LEVELS_DIR);
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"folder", [&] { std::filesystem::create_directory(lock); }},
        {"named pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
        {"link", [&] { std::filesystem::create_symlink(dir / "elsewhere", lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(lock);
        const std::string save = R"({"LevelNum": 4, "TotalMoney": 20})";
        std::ofstream(file, std::ios::trunc) << save;
        c.make();
        // One copy plays on, the other idles in its settings, and both end.
        auto copy = [&](bool plays) {
            const pid_t child = ::fork();
            if (child != 0) return child;
            std::vector<std::string> warnings;
            sl::GameRun run(onTheSave(file, levels, &warnings));
            if (plays)
                run.playAutomatically();
            else
                run.playScript(sl::parseScript("20 tap settings\n+0.5 tap sound\n", "idle.txt"), "idle.txt");
            run.runUntil(plays ? 100 : 120);
            const bool fine =
                warnings.size() == 1 && warnings[0].find("cannot be locked") != std::string::npos;
            ::_exit(fine ? 0 : 1);
        };
        const pid_t idle = copy(false);
        const pid_t playing = copy(true);
        ASSERT_GE(idle, 0);
        ASSERT_GE(playing, 0);
        for (const pid_t child : {playing, idle}) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), save);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
