// Levels the checker passes with every number at the edge of its range: the game builds and plays
// each one and the bot plays it for a few seconds of game time without anything throwing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CurrentCrowd.h"
#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "crowd/CrowdRoster.h"
#include "framework/NameCode.h"
#include "levels/LevelLoader.h"
#include "rules/Limits.h"

using namespace sl;

namespace {

// `what` points at a string literal, so it stays valid for the trace message however the entry is
// copied.
struct EdgeLevel {
    const char* what;
    std::string text;
};

// Puts the door between the first stone at z 0 and the finish at z 12. `fields` must hold at least
// one field, because the comma before it is already written. Two doors built here share one
// position, so a level that lists both has them at the same spot.
std::string door(const std::string& fields) {
    return R"({"at": [0, 1.5, 3.5], )" + fields + "}";
}

std::vector<EdgeLevel> edgeLevels() {
    const std::string stone = R"({"at": [0, 0, 0], "radius": 2.2, "places": 12})";
    const std::string finish = R"({"at": [0, 0, 12], "radius": 4, "places": 40, "boss": {"hp": 3}})";
    // Assembles the JSON by plain joining: `more` follows the finish object and `stones` follows
    // the first stone, so a non-empty value for either must begin with its own comma. An empty
    // `end` selects the boss finish above. The jumpRadius of 12 equals the distance from the first
    // stone's centre to the finish's.
    auto level = [&](const std::string& more, const std::string& stones = "", const std::string& end = "") {
        return R"({"name": "Edge", "crowd": {"jumpRadius": 12}, "stones": [)" + stone + stones +
               R"(], "finish": )" + (end.empty() ? finish : end) + more + "}";
    };
    return {
        {"smallest sizes and times",
         R"({"name": "Small", "crowd": {"mouseSpeed": 0.05, "jumpRadius": 12, "interval": 0,
             "curve": [[0, 0], [0.01, 0.5], [0.02, -10], [1, 1]]},
             "stones": [{"at": [0, 0, 0], "radius": 0.25, "places": 1},
                        {"at": [0, 0, 2], "radius": 0.25, "places": [[0, 0, 0]], "archers": 1, "findRadius": 0.25}],
             "doors": [{"at": [0, 1, 1], "op": "+", "value": 1, "size": [0.25, 0.25], "moving": true,
                        "travel": 0.25, "slideTime": 0.05, "pause": 0}],
             "obstacles": [{"kind": "lift", "at": [0, 1, 1.5], "low": 0, "high": 0.01, "moveTime": 0.05, "pause": 0},
                           {"kind": "swing", "at": [0, 1, 2.5], "angle": 0, "strikeTime": 0.05, "returnTime": 0.05}],
             "finish": {"at": [0, 0, 3.5], "radius": 0.25, "places": 1, "enemies": 1}})"},
        {"largest door sizes and values",
         level(R"(, "doors": [)" + door(R"("op": "x", "value": 10, "size": [20, 20])") + "]")},
        // At an interval that lets its newcomers land within a jump's time after a lone jumper.
        {"the largest + door",
         [&] {
             std::string text = level(R"(, "doors": [)" + door(R"("op": "+", "value": 500)") + "]");
             // Must match the crowd text written by `level` exactly, closing brace included. If it
             // is not found, `replace` gets npos and throws, which ends the test before any level
             // is played.
             const std::string crowd = R"("jumpRadius": 12})";
             return text.replace(text.find(crowd), crowd.size(), R"("jumpRadius": 12, "interval": 0.1})");
         }()},
        {"the crowd ceiling reached", level(R"(, "doors": [)" + door(R"("op": "x", "value": 10)") + "," +
                                            door(R"("op": "x", "value": 5)") + "]")},
        {"the most foes at the finish",
         level("", "", R"({"at": [0, 0, 12], "radius": 4, "places": 500, "enemies": 500})")},
        {"the largest boss",
         level("", "", R"({"at": [0, 0, 12], "radius": 4, "places": 40, "boss": {"hp": 100000}})")},
        {"long times",
         level(
             R"(, "doors": [)" +
             door(R"("op": "-", "value": 500, "moving": true, "travel": 100, "slideTime": 60, "pause": 60)") +
             "]")},
    };
}

}  // namespace

// An ASSERT that fails leaves the whole test, so the levels after the failing one are not played;
// the trace names the one that failed.
TEST(EdgeLevel, EveryLevelTheCheckerPassesIsPlayed) {
    for (const EdgeLevel& edge : edgeLevels()) {
        SCOPED_TRACE(edge.what);
        LevelDefinition definition;
        ASSERT_NO_THROW(definition = parseLevel(edge.text, "edge.json"));
        GameRunSettings settings;
        // Fresh prefs for each level, so nothing saved in one run reaches the next.
        settings.prefs = std::make_shared<Prefs>();
        ASSERT_NO_THROW(settings.levels = {buildLevelTemplate(definition)});
        GameRun run(settings);
        run.playAutomatically();
        // Counts game time, not real time. Six seconds end well inside the 60 second slide of the
        // "long times" door.
        ASSERT_NO_THROW({
            while (run.scene().clock().time() < 6) run.frame();
        });
    }
}

// A level the checker would refuse, built directly: two x10 doors ask a starting crowd of 19 to
// become 1900, and the crowd stops at its ceiling instead.
TEST(EdgeLevel, ACrowdBeyondTheCheckerStopsAtItsCeiling) {
    LevelDefinition level;
    level.name = "Beyond";
    level.crowd.jumpRadius = 18;
    StoneDefinition first, wide;
    first.radius = 3;
    first.places.count = 12;
    wide.at = {0, 0, 14};
    wide.radius = 8;
    wide.places.count = 500;
    level.stones = {first, wide};
    // Each door gets an entry of its own, so the crowd meets them one after the other on the way
    // to z 14: 19 becomes 190 at z 3.5, and 190 asks for 1900 at z 5.
    for (float z : {3.5f, 5.0f}) {
        DoorDefinition door;
        door.at = {0, 1.5f, z};
        door.op = DoorOp::Multiply;
        door.value = 10;
        door.size = {6, 3};
        level.doors.push_back({false, {door}});
    }
    // Lies 18 beyond the wide stone, exactly one jumpRadius, but the script never aims at it.
    level.finish.at = {0, 0, 32};
    level.finish.radius = 6;
    level.finish.bossHp = 5;

    GameRunSettings settings;
    settings.prefs = std::make_shared<Prefs>();
    settings.prefs->setInt(NameCode::initPeopleNum, 19);
    settings.levels = {buildLevelTemplate(level)};
    GameRun run(settings);
    // The aim comes half a second after the tap, at 1.0 s, and targets the wide stone's centre, so
    // the jump passes both doors.
    run.playScript(parseScript("0.5 tap start\n+0.5 aim 0 14\n", "beyond"), "beyond");
    int most = 0;
    while (run.scene().clock().time() < 5) {
        run.frame();
        const CrowdController* crowd = currentCrowd();
        // The frame has already run by here, so skipping one without a crowd still moves the clock
        // on.
        if (!crowd || !crowd->roster()) continue;
        const auto& members = crowd->roster()->members;
        // Keeps the peak over all frames, since the count can change from one to the next. Empty
        // slots and inactive members are left out.
        most = std::max(most,
                        static_cast<int>(std::count_if(members.begin(), members.end(),
                                                       [](const auto& m) { return m && m->ownActive(); })));
    }
    // Equality checks both sides: a higher peak means the ceiling leaked, a lower one that the
    // doors did not fill the crowd up to it.
    EXPECT_EQ(most, limits::kMostCrowdMembers);
}
