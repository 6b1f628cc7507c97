// The built-in player and the determinism of whole runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BotRun.h"
#include "app/App.h"
#include "app/GameRun.h"
#include "content/LevelBuilder.h"
#include "flow/LevelManager.h"
#include "framework/ManagerRegistry.h"
#include "levels/LevelCheck.h"

using namespace sl;

namespace {

// Plays whole runs from start to finish, with no crowd set up by hand. The determinism tests go
// through the command line and compare the printed reports as text, so a difference in one digit
// fails them. The others let BotRun play and judge its wins, losses and the levels in its report.
// This helper uses EXPECT because a fatal ASSERT cannot be used in a function that returns a
// value.
std::string runToText(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    EXPECT_EQ(sl::runApp(args, out, err), 0) << err.str();
    return out.str();
}

class Determinism : public ::testing::Test {
  protected:
    void SetUp() override {
        // Per process: other checkouts on the same machine may run this test at the same time.
        dir =
            std::filesystem::temp_directory_path() / ("stoneleap-determinism-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Each run starts from the same save: a fresh copy of nothing.
    std::vector<std::string> args(const std::string& run, std::vector<std::string> extra) {
        // The run's name picks its prefs file, so two runs with different names cannot see each
        // other's progress. The seed is the same for all of them, which leaves the extra arguments
        // as the only wanted difference.
        std::vector<std::string> a = {"--headless",
                                      "--levels",
                                      STONELEAP_LEVELS_DIR,
                                      "--seed",
                                      "7",
                                      "--prefs",
                                      (dir / (run + ".json")).string(),
                                      "--report",
                                      "-"};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    std::filesystem::path dir;
};

TEST_F(Determinism, TheSameInputsGiveTheSameReportByteForByte) {
    const auto script = dir / "play.txt";
    // The stream is a temporary and closes here, so both runs read the finished script.
    std::ofstream(script) << "0.5 tap start\n+0.5 aim 0 7\n+2 aim 0.5 14\n+2 aim 0 21\n";
    EXPECT_EQ(runToText(args("a", {"--script", script.string(), "--seconds", "12"})),
              runToText(args("b", {"--script", script.string(), "--seconds", "12"})));
    const std::string first = runToText(args("c", {"--autoplay", "--seconds", "90"}));
    EXPECT_EQ(first, runToText(args("d", {"--autoplay", "--seconds", "90"})));
    // Two runs in which the built-in player did nothing would also be equal; its entry in the
    // report rules that out.
    EXPECT_NE(first.find("\"autoplay\""), std::string::npos);
}

TEST(Autoplay, WinsTheFirstLevelFromAFreshSaveWithinAFewTries) {
    BotRun bot(1);
    bot.play(1, 240);
    EXPECT_EQ(bot.won(), 1);
    EXPECT_LE(bot.lost(), 3);
}

// Attempts per level number, in the order the levels were first loaded.
std::vector<std::pair<int, int>> attemptsByLevel(const nlohmann::ordered_json& report) {
    std::vector<std::pair<int, int>> attempts;
    for (const auto& loaded : report["levelsLoaded"]) {
        // Only loads that follow one another are joined: 1, 1, 2, 3, 3 gives (1, 2), (2, 1), (3,
        // 2). A level loaded again after another one gets a new entry, which would put the order
        // check below out of step.
        const int number = loaded["number"].get<int>();
        if (attempts.empty() || attempts.back().first != number)
            attempts.emplace_back(number, 1);
        else
            ++attempts.back().second;
    }
    return attempts;
}

TEST(Autoplay, WinsTheFirstTenLevelsInOrderFromAFreshSaveWithinThreeTriesEach) {
    BotRun bot(1);
    bot.play(10, 900);
    ASSERT_EQ(bot.won(), 10);
    const auto attempts = attemptsByLevel(bot.run.report());
    // Guards the indexing below. More than ten entries are fine, since the level after the last
    // win may have been loaded too.
    ASSERT_GE(attempts.size(), 10u);
    // Level n is expected at index n - 1, so a skipped or repeated level shows up as a wrong
    // number.
    for (int level = 1; level <= 10; ++level) {
        EXPECT_EQ(attempts[static_cast<std::size_t>(level - 1)].first, level);
        EXPECT_LE(attempts[static_cast<std::size_t>(level - 1)].second, 3) << "level " << level;
    }
}

TEST(Soak, TenLevelsLeaveNothingBehind) {
    BotRun bot(3);
    bot.playLevels(10, 3000);
    EXPECT_GE(bot.levelsPlayed(), 10);
    // Comes after the play, when ten levels have been loaded and left; with fewer, growth from
    // level to level could go unnoticed.
    bot.expectNoGrowth();
}

}  // namespace
