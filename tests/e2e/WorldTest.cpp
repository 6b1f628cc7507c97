// Whole-game runs through the level world: doors, an enemy stone, and both kinds of finish.
#include <gtest/gtest.h>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "levels/LevelLoader.h"
#include "framework/NameCode.h"

using namespace sl;

namespace {

// The first stone at z 0, then a stone at z 7 with `second` as its extra fields, then the finish.
std::string level(const std::string& second, const std::string& doors, const std::string& finish) {
    return R"({ "name": "World", "crowd": { "interval": 0.6 },
        "stones": [ { "at": [0, 0, 0], "radius": 2.2, "places": 12 },
                    { "at": [0, 0, 7], "radius": 2.4, "places": 30)" +
           second + R"( } ],
        "doors": [)" +
           doors +
           R"(],
        "finish": )" +
           finish + "}";
}

const std::string kFarBoss = R"({ "at": [0, 0, 15], "radius": 5, "places": 60, "boss": { "hp": 3 } })";

struct Game {
    sl::GameRun run;
    Game(const std::string& levelText, int crowd) : run(settings(levelText, crowd)) {}
    static sl::GameRunSettings settings(const std::string& levelText, int crowd) {
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        s.prefs->setInt(NameCode::initPeopleNum, crowd);
        s.levels = {buildLevelTemplate(parseLevel(levelText, "world.json"))};
        return s;
    }
    nlohmann::ordered_json play(const std::string& script, double seconds) {
        run.playScript(sl::parseScript("0.5 tap start\n" + script, "world.txt"), "world.txt");
        try {
            run.runUntil(seconds);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << " at " << run.report().dump(1);
        }
        return run.report();
    }
    static bool fired(const nlohmann::ordered_json& report, const std::string& name) {
        for (const auto& e : report["events"])
            if (e["name"] == name) return true;
        return false;
    }
};

TEST(World, ADoorPassChangesTheCrowdByItsArithmetic) {
    struct Case {
        const char* op;
        int value, crowd, after;
    };
    for (Case c : {Case{"+", 5, 2, 7}, Case{"x", 2, 3, 6}, Case{"-", 3, 5, 2}, Case{"/", 2, 7, 4}}) {
        Game g(level("",
                     std::string(R"({ "at": [0, 1.5, 3.5], "op": ")") + c.op + R"(", "value": )" +
                         std::to_string(c.value) + " }",
                     kFarBoss),
               c.crowd);
        const auto report = g.play("+0.5 aim 0 7\n", 6);
        EXPECT_EQ(report["crowd"]["active"], c.after) << c.op << c.value << "\n" << report.dump(2);
        EXPECT_EQ(report["crowdState"], "Prepare") << c.op;
    }
}

TEST(World, EachEnemyOnAStoneCostsTheMemberThatHitsIt) {
    Game g(level(R"(, "enemies": 2)", "", kFarBoss), 5);
    const auto report = g.play("+0.5 aim 0 7\n", 6);
    EXPECT_EQ(report["crowd"]["active"], 3) << report.dump(2);
}

TEST(World, ABossLevelIsWonByAScript) {
    Game g(level("", "", R"({ "at": [0, 0, 15.5], "radius": 4, "places": 60, "boss": { "hp": 3 } })"), 8);
    const auto report = g.play("+0.5 aim 0 7\n+2 aim 0 14\n", 20);
    EXPECT_TRUE(Game::fired(report, "Win")) << report.dump(2);
}

TEST(World, AnEnemyCrowdLevelIsWonByAScript) {
    Game g(level("", "", R"({ "at": [0, 0, 15.5], "radius": 4, "places": 60, "enemies": 3 })"), 8);
    const auto report = g.play("+0.5 aim 0 7\n+2 aim 0 14\n", 20);
    EXPECT_TRUE(Game::fired(report, "Win")) << report.dump(2);
}

TEST(World, EachDoorOfAJumpActsOnTheLivingCrowdAndAGroupLetsOneAct) {
    struct Case {
        const char* about;
        std::string doors;
        int crowd, after;
    };
    const Case cases[] = {
        {"-5 then x2 counts the five left", R"({ "at": [0, 1.5, 2.3], "op": "-", "value": 5 },
                                             { "at": [0, 1.5, 4.7], "op": "x", "value": 2 })",
         10, 10},
        // Side by side, touched by the same member in one step: the first door of the group acts.
        {"+5 beside x2", R"({ "group": [ { "at": [-1.2, 1.5, 3.5], "op": "+", "value": 5 },
                                        { "at": [1.2, 1.5, 3.5], "op": "x", "value": 2 } ] })",
         2, 7},
        {"x2 beside +5", R"({ "group": [ { "at": [-1.2, 1.5, 3.5], "op": "x", "value": 2 },
                                        { "at": [1.2, 1.5, 3.5], "op": "+", "value": 5 } ] })",
         2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        Game g(level("", c.doors, kFarBoss), c.crowd);
        const auto report = g.play("+0.5 aim 0 7\n", 8);
        EXPECT_EQ(report["crowd"]["active"], c.after) << report.dump(1);
    }
}

TEST(World, ALiftKnocksOffMembersStandingUnderIt) {
    // The crowd lands under a lift that comes down to just above the stone's top.
    Game g(R"({ "name": "Lift", "stones": [ { "at": [0, 0, 0], "radius": 2.2, "places": 12 },
                { "at": [0, 0, 7], "radius": 2.4, "places": [[0, 0, 0], [0.4, 0, 0], [-0.4, 0, 0]] } ],
           "obstacles": [ { "kind": "lift", "at": [0, 3, 7], "low": 0.6, "high": 3, "pause": 2, "moveTime": 1 } ],
           "finish": { "at": [0, 0, 15], "radius": 5, "places": 60, "boss": { "hp": 3 } } })",
           3);
    const auto report = g.play("+0.5 aim 0 7\n", 6);
    EXPECT_TRUE(Game::fired(report, "Fail")) << report.dump(1);
    EXPECT_EQ(report["crowd"]["active"], 0);
}

}  // namespace
