// The screens in whole-game runs: the start panel on a fresh save, a purchase, the payout, and the
// settings switches kept across runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "framework/NameCode.h"
#include "framework/UIManager.h"
#include "levels/LevelCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/NextLevelPanel.h"

using namespace sl;

namespace {

// Wraps one run over the shipped levels. The prefs are shared, so a test can put coins in before
// the run or hand the same file to a later one.
struct Game {
    sl::GameRun run;
    explicit Game(std::shared_ptr<sl::Prefs> prefs) : run(settings(std::move(prefs))) {}
    static sl::GameRunSettings settings(std::shared_ptr<sl::Prefs> prefs) {
        sl::GameRunSettings s;
        s.prefs = std::move(prefs);
        for (const LevelDefinition& def : loadLevels(STONELEAP_LEVELS_DIR))
            s.levels.push_back(buildLevelTemplate(def));
        return s;
    }
    void play(const std::string& script, double seconds) {
        run.playScript(sl::parseScript(script, "screens.txt"), "screens.txt");
        run.runUntil(seconds);
    }
    // The button, its part and a text below that part must be in the scene, because each lookup is
    // followed without a check.
    std::string text(const char* button, const char* part) {
        return run.scene().findObject(button)->findChild(part)->findBelow<sl::Text>(true)->text();
    }
    bool pressable(const char* button) {
        return run.scene().findObject(button)->find<sl::Button>()->interactable();
    }
};

TEST(Screens, AFreshSaveOffersBothUpgradesAtLevelOneNeitherAffordable) {
    Game g(std::make_shared<sl::Prefs>());
    g.play("", 1);
    EXPECT_EQ(g.text("IncomeButton", "Price"), "$15");
    EXPECT_EQ(g.text("InitPeopleButton", "Price"), "$10");
    // The label is compared byte for byte, so the carriage return before the newline counts.
    EXPECT_EQ(g.text("InitPeopleButton", "Level"), "1\r\nLVL");
    EXPECT_FALSE(g.pressable("IncomeButton"));
    EXPECT_FALSE(g.pressable("InitPeopleButton"));
    EXPECT_EQ(g.run.report()["panels"]["StartPanel"], true);
}

// The save holds exactly the first price: 10 coins less 10 leave 0, the crowd goes from 1 to 2 and
// the next price is 30. The script has no start tap, so the purchase itself must also bring the
// game into play.
TEST(Screens, APurchaseIsStoredAndStartsTheLevelWithOneMoreMember) {
    auto prefs = std::make_shared<sl::Prefs>();
    prefs->setInt(NameCode::TotalMoney, 10);
    Game g(prefs);
    g.play("0.8 tap initPeople\n", 2);
    const auto report = g.run.report();
    EXPECT_EQ(report["prefs"]["initPeopleNum"], 2);
    EXPECT_EQ(report["prefs"]["TotalMoney"], 0);
    EXPECT_EQ(report["prefs"]["initPrice"], 30);
    EXPECT_EQ(report["crowd"]["listed"], 2);
    EXPECT_EQ(report["gameState"], "Gaming");
}

TEST(Screens, AWonLevelPaysItsPayoutOnceTheCoinsLand) {
    // The relative times add up from 0.5, so the aims fall at 0.5, 2.5, 4.5 and 6.5 s.
    Game g(std::make_shared<sl::Prefs>());
    // The first level's route, then collect on the level-complete panel.
    g.play("0.2 tap start\n0.5 aim 0 7\n+2 aim 1.5 14\n+2 aim -1 21\n+2 aim 0 29.5\n12 tap next\n", 16);
    const auto report = g.run.report();
    // The expected sum comes from the panel, not from a fixed number, so a change in what a level
    // pays leaves the test valid. The check above zero keeps an unpaid win from passing as 0 equal
    // to 0.
    const int payout = UIManager::getPanel<NextLevelPanel>().earnMoney;
    EXPECT_GT(payout, 0);
    EXPECT_EQ(report["prefs"]["TotalMoney"], payout) << report.dump(2);
    EXPECT_EQ(report["coins"], payout);
    EXPECT_EQ(report["level"]["number"], 2);
}

// A phone may close the game while the level-complete panel shows: the win and its payout are in
// the save from the moment of the win, so the next start opens on level 2 with the coins.
TEST(Screens, AGameClosedOnTheLevelCompletePanelReopensOnTheNextLevelWithThePayout) {
    auto prefs = std::make_shared<sl::Prefs>();
    int payout = 0;
    {
        Game g(prefs);
        g.play("0.2 tap start\n0.5 aim 0 7\n+2 aim 1.5 14\n+2 aim -1 21\n+2 aim 0 29.5\n", 12);
        const auto report = g.run.report();
        ASSERT_EQ(report["panels"]["NextLevelPanel"], true) << report.dump(2);
        payout = UIManager::getPanel<NextLevelPanel>().earnMoney;
        EXPECT_GT(payout, 0);
        // In play the coins still wait for the collect.
        EXPECT_EQ(report["coins"], 0);
    }
    Game reopened(prefs);
    reopened.play("", 1);
    const auto report = reopened.run.report();
    EXPECT_EQ(report["level"]["number"], 2);
    EXPECT_EQ(report["coins"], payout);
    EXPECT_EQ(report["panels"]["StartPanel"], true);
}

TEST(Screens, TheSettingsSwitchesAreKeptAcrossRuns) {
    // Named per process: checkouts that run their suites at once must not share one save.
    const auto file = std::filesystem::temp_directory_path() /
                      ("stoneleap-settings-" + std::to_string(::getpid()) + ".json");
    // A process number can come round again, and a file left by an earlier run would start with
    // its switches already off, so that the taps turn them on.
    std::filesystem::remove(file);
    {
        // The inner scope ends the first run before the second opens the file, so the second can
        // know the switches only from what was stored.
        Game g(std::make_shared<sl::Prefs>(file));
        g.play("0.5 tap settings\n+0.6 tap sound\n+0.3 tap vibration\n", 3);
    }
    Game again(std::make_shared<sl::Prefs>(file));
    again.play("", 0.5);
    const auto report = again.run.report();
    EXPECT_EQ(report["prefs"][NameCode::PreSound], 0);
    EXPECT_EQ(report["prefs"][NameCode::PreVibrator], 0);
    std::filesystem::remove(file);
}

}  // namespace
