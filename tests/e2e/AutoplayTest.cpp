// The built-in player and the determinism of whole runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/GameRun.h"
#include "content/LevelBuilder.h"
#include "content/LevelCheck.h"
#include "flow/LevelManager.h"
#include "framework/FuncManager.h"

namespace {

std::string runToText(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    EXPECT_EQ(sl::runApp(args, out, err), 0) << err.str();
    return out.str();
}

class Determinism : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / "stoneleap-determinism";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Each run starts from the same save: a fresh copy of nothing.
    std::vector<std::string> args(const std::string& run, std::vector<std::string> extra) {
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
    std::ofstream(script) << "0.5 tap start\n+0.5 aim 0 7\n+2 aim 0.5 14\n+2 aim 0 21\n";
    EXPECT_EQ(runToText(args("a", {"--script", script.string(), "--seconds", "12"})),
              runToText(args("b", {"--script", script.string(), "--seconds", "12"})));
    const std::string first = runToText(args("c", {"--autoplay", "--seconds", "90"}));
    EXPECT_EQ(first, runToText(args("d", {"--autoplay", "--seconds", "90"})));
    EXPECT_NE(first.find("\"autoplay\""), std::string::npos);
}

// Plays with the built-in player, counting outcomes and the live objects at every new level.
struct BotRun {
    sl::GameRun run;
    std::vector<std::size_t> objectsAtLevelStart;
    explicit BotRun(std::uint64_t seed) : run(settings(seed)) {
        run.playAutomatically();
        auto& levels = FuncManager::GetManager<LevelManager>();
        auto previous = levels.levelObserver;
        levels.levelObserver = [this, previous](int number, const std::string& name) {
            previous(number, name);
            pendingCount_ = true;
        };
    }
    static sl::GameRunSettings settings(std::uint64_t seed) {
        sl::GameRunSettings s;
        s.seed = seed;
        s.prefs = std::make_shared<sl::Prefs>();
        for (const LevelSpec& spec : loadLevels(STONELEAP_LEVELS_DIR))
            s.levels.push_back(buildLevelTemplate(spec));
        return s;
    }
    int won() const { return count("Win"); }
    int lost() const { return count("Fail"); }
    int count(const char* name) const { return run.eventCount(name); }
    // Frames until `levels` levels are won or `seconds` of game time have passed.
    void play(int levels, double seconds) {
        while (run.scene().clock().time() < seconds && won() < levels) {
            run.frame();
            if (pendingCount_) {
                // Counted a frame after the load, once the old level has been destroyed.
                run.frame();
                objectsAtLevelStart.push_back(run.scene().objectCount());
                pendingCount_ = false;
            }
        }
    }

  private:
    bool pendingCount_ = false;
};

TEST(Autoplay, WinsTheFirstLevelFromAFreshSaveWithinAFewTries) {
    BotRun bot(1);
    bot.play(1, 240);
    EXPECT_EQ(bot.won(), 1);
    EXPECT_LE(bot.lost(), 3);
}

}  // namespace
