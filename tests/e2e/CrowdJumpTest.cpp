// Whole-game runs: the real scene and levels, driven through the script and read through the report.
#include <gtest/gtest.h>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "levels/LevelLoader.h"
#include "framework/NameCode.h"

using namespace sl;

namespace {

// Two stones 6 apart, the second with room for three, and a finish far ahead.
LevelSpec twoStones() {
    return parseLevel(R"({
        "name": "TwoStones",
        "crowd": { "mouseSpeed": 1.6, "jumpRadius": 9, "interval": 0.6 },
        "stones": [ { "at": [0, 0, 0], "radius": 2.2, "places": 12 },
                    { "at": [0, 0, 6], "radius": 1.6, "places": 3 },
                    { "at": [0, 0, 13], "radius": 2, "places": 10 } ],
        "finish": { "at": [0, 0, 21], "radius": 4, "places": 40, "boss": { "hp": 3 } }
    })",
                      "two-stones.json");
}

struct Game {
    sl::GameRun run;
    explicit Game(int startingCrowd) : run(settings(startingCrowd)) {}
    static sl::GameRunSettings settings(int startingCrowd) {
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        s.prefs->setInt(NameCode::initPeopleNum, startingCrowd);
        s.levels = {buildLevelTemplate(twoStones())};
        return s;
    }
    void script(const std::string& text) { run.playScript(sl::parseScript(text, "test.txt"), "test.txt"); }
    nlohmann::ordered_json report() { return run.report(); }
};

TEST(CrowdJump, OntoAStoneLandsEveryMemberThatFitsAndDropsTheRest) {
    Game r(5);
    r.script("0.5 tap start\n+0.5 aim 0 6\n");
    r.run.runUntil(5);
    const auto report = r.report();
    EXPECT_EQ(report["gameState"], "Gaming");
    EXPECT_EQ(report["crowdState"], "Prepare");
    EXPECT_EQ(report["crowd"]["active"], 3) << report.dump(2);
}

TEST(CrowdJump, IntoTheWaterFailsTheLevel) {
    Game r(3);
    r.script("0.5 tap start\n+0.5 aim 3 3\n");
    r.run.runUntil(5);
    const auto report = r.report();
    EXPECT_EQ(report["crowd"]["active"], 0) << report.dump(2);
    bool failed = false;
    for (const auto& e : report["events"]) failed |= e["name"] == "Fail";
    EXPECT_TRUE(failed) << report.dump(2);
}

}  // namespace
