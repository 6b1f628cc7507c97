// Whole-game runs on saves that hold what the game cannot use, and a long session of restarts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CurrentCrowd.h"
#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "crowd/CrowdRoster.h"
#include "flow/LevelManager.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"
#include "framework/StoredValues.h"
#include "levels/LevelCheck.h"
#include "rules/Economy.h"

using namespace sl;

namespace {

GameRunSettings shippedLevels(std::shared_ptr<Prefs> prefs) {
    GameRunSettings s;
    s.prefs = std::move(prefs);
    for (const LevelDefinition& def : loadLevels(STONELEAP_LEVELS_DIR))
        s.levels.push_back(buildLevelTemplate(def));
    return s;
}

std::string lines(const std::vector<std::string>& all) {
    std::string out;
    for (const std::string& line : all) out += line + "\n";
    return out;
}

// Each of these once aborted the start, overflowed on the next win, or asked for a crowd of a
// hundred thousand; now each plays with the nearest sound value and says so in one line.
TEST(HostileSave, OutOfRangeValuesPlayWithTheNearestSoundOneAndOneLineEach) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "hostile-save.json";
    const struct {
        const char* json;
        const char* reportKey;
        nlohmann::json reported;
    } cases[] = {
        {R"({"sound": 2})", "sound", 2},
        {R"({"vibrator": -5})", "vibrator", -5},
        {R"({"LevelNum": 2147483647})", "LevelNum", StoredValues::kMaxLevelNum},
        {R"({"initPeopleNum": 100000})", "initPeopleNum", 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::filesystem::remove(file);
        std::ofstream(file) << c.json;
        std::vector<std::string> warnings;
        GameRun run(shippedLevels(
            std::make_shared<Prefs>(file, [&](const std::string& line) { warnings.push_back(line); })));
        run.playScript(parseScript("0.5 tap start\n", "hostile.txt"), "hostile.txt");
        run.runUntil(3);
        EXPECT_EQ(warnings.size(), 1u) << (warnings.empty() ? "" : warnings[0]);
        EXPECT_EQ(run.eventCount("GameStart"), 1);
        const CrowdRoster* crowd = currentCrowd() ? currentCrowd()->roster().get() : nullptr;
        ASSERT_NE(crowd, nullptr);
        EXPECT_LE(crowd->members.size(), static_cast<std::size_t>(economy::kHighestCrowdLevel));
        EXPECT_GE(ManagerRegistry::getManager<LevelManager>().levelNum(), 1);
        // What the save said stays in the file until the game writes that key itself; the level
        // number is mended at once.
        EXPECT_EQ(run.report()["prefs"][c.reportKey], c.reported);
    }
    std::filesystem::remove(file);
}

// A faulty stored value is told once per run, however often it is read: the built-in player's
// replays read it on their own copies and keep quiet, and a finite number is never called
// non-finite.
TEST(HostileSave, EachFaultyValueIsToldOnceUnderTheBuiltInPlayer) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "hostile-save-once.json";
    for (const char* save : {R"({"income": "5"})", R"({"vibrator": "5"})", R"({"LevelNum": 1e308})"}) {
        SCOPED_TRACE(save);
        std::filesystem::remove(file);
        std::ofstream(file) << save;
        std::vector<std::string> warnings;
        GameRun run(shippedLevels(
            std::make_shared<Prefs>(file, [&](const std::string& line) { warnings.push_back(line); })));
        run.playAutomatically();
        run.runUntil(20);
        ASSERT_EQ(warnings.size(), 1u) << lines(warnings);
        EXPECT_EQ(warnings[0].find("non-finite"), std::string::npos) << warnings[0];
        EXPECT_GE(run.eventCount("GameStart"), 1);
    }
    std::filesystem::remove(file);
}

// What stands beside the save, through a whole game: a lock that cannot be taken leaves the save
// as it was, with one line, and a save that is a symbolic link keeps being one while the file it
// leads to takes the progress.
TEST(HostileSave, AnUnusableLockPlaysReadOnlyAndALinkedSaveIsWrittenThrough) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "hostile-save-beside";
    const struct {
        const char* name;
        bool linked;
    } cases[] = {{"lock is a folder", false}, {"save is a link", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "synced");
        const auto file = dir / "prefs.json";
        const auto target = c.linked ? dir / "synced" / "prefs.json" : file;
        std::ofstream(target) << R"({"LevelNum": 1, "TotalMoney": 5})";
        if (c.linked)
            std::filesystem::create_symlink("synced/prefs.json", file);
        else
            std::filesystem::create_directory(dir / "prefs.json.lock");
        std::vector<std::string> warnings;
        GameRun run(shippedLevels(
            std::make_shared<Prefs>(file, [&](const std::string& line) { warnings.push_back(line); })));
        run.playAutomatically();
        run.runUntil(40);
        ASSERT_GE(run.eventCount("Win"), 1);
        std::ifstream in(target);
        const auto saved = nlohmann::json::parse(in);
        if (c.linked) {
            EXPECT_TRUE(warnings.empty()) << warnings[0];
            EXPECT_TRUE(std::filesystem::is_symlink(file));
            EXPECT_GE(saved["LevelNum"], 2);
        } else {
            ASSERT_EQ(warnings.size(), 1u) << lines(warnings);
            EXPECT_NE(warnings[0].find("cannot be locked"), std::string::npos) << warnings[0];
            EXPECT_EQ(saved, nlohmann::json({{"LevelNum", 1}, {"TotalMoney", 5}}));
        }
    }
    std::filesystem::remove_all(dir);
}

// A player stuck on one level restarts it again and again: the objects of the scene stay as many
// as after the first few restarts, whatever the number of tries.
TEST(HostileSave, AThousandRestartsKeepTheSceneFlat) {
    GameRun run(shippedLevels(std::make_shared<Prefs>()));
    auto& levels = ManagerRegistry::getManager<LevelManager>();
    auto& events = ManagerRegistry::getManager<EventCenter>();
    std::size_t afterFew = 0;
    for (int restart = 1; restart <= 1000; ++restart) {
        // Each try starts the level, so the crowd comes from its pool into the level.
        events.eventTrigger(EventCode::GameStart);
        run.frame();
        levels.restartLevel();
        run.frame();
        run.frame();
        if (restart == 5) afterFew = run.scene().objectCount();
    }
    EXPECT_LE(run.scene().objectCount(), afterFew);
    EXPECT_LE(levels.levelParent->childCount(), 2u);
}

}  // namespace
