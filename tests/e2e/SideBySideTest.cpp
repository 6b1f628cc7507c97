// Two runs in one process: each keeps its own class-wide state (wallet, registered managers,
// pools, save store, log switch), whether they run one after the other or with their frames
// interleaved.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BotRun.h"
#include "app/GameRun.h"
#include "app/Script.h"
#include "framework/NameCode.h"

using namespace sl;

namespace {

constexpr double kSeconds = 30;

// Two runs that differ in everything a shared piece of state would carry over: seed, save (level,
// coins, upgrades), and a scripted player against the built-in one.
std::unique_ptr<GameRun> scripted() {
    GameRunSettings s = BotRun::settings(5);
    s.prefs->setInt(NameCode::LevelNum, 2);
    s.prefs->setInt(NameCode::TotalMoney, 500);
    auto run = std::make_unique<GameRun>(s);
    run->playScript(parseScript("0.5 tap income\n+0.5 tap start\n+1 aim 0 7\n+2 aim 0.5 14\n"
                                "+2 aim 0 21\n+2 aim -0.5 28\n",
                                "side.txt"),
                    "side.txt");
    return run;
}

std::unique_ptr<GameRun> automatic() {
    auto run = std::make_unique<GameRun>(BotRun::settings(3));
    run->playAutomatically();
    return run;
}

std::string alone(std::unique_ptr<GameRun> run) {
    run->runUntil(kSeconds);
    return run->report().dump();
}

TEST(SideBySide, InterleavedRunsReportWhatTheyReportAlone) {
    const std::string scriptedAlone = alone(scripted());
    const std::string automaticAlone = alone(automatic());
    ASSERT_NE(scriptedAlone, automaticAlone);

    auto first = scripted();
    auto second = automatic();
    while (first->scene().clock().time() + 1e-9 < kSeconds) {
        first->frame();
        second->frame();
    }
    // The reports are taken in the other order, and the first run ends while the second lives.
    const std::string automaticTogether = second->report().dump();
    const std::string scriptedTogether = first->report().dump();
    first.reset();
    EXPECT_EQ(scriptedTogether, scriptedAlone);
    EXPECT_EQ(automaticTogether, automaticAlone);
    EXPECT_EQ(second->report().dump(), automaticAlone) << "the second run outlives the first intact";
}

TEST(SideBySide, ARunAfterAnotherStartsFromFreshState) {
    const std::string fresh = alone(automatic());
    alone(scripted());
    EXPECT_EQ(alone(automatic()), fresh);
}

}  // namespace
