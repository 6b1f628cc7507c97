// The shipped campaign: every level passes the check and keeps to the layout rules a player relies
// on, and the first levels are won by the aim scripts a new player would follow, with the starting
// crowds they are meant for.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "framework/NameCode.h"
#include "levels/LevelCheck.h"
#include "levels/LevelLoader.h"

using namespace sl;

namespace fs = std::filesystem;

namespace {

const fs::path kLevels = STONELEAP_LEVELS_DIR;

struct Outcome {
    bool won = false;
    bool failed = false;
    nlohmann::ordered_json report;
};

// Plays one level from its start with a starting crowd of `crowd`, fed `script` after the tap that
// starts the level, for `seconds`.
Outcome play(const LevelDefinition& level, int crowd, const std::string& script, double seconds) {
    sl::GameRunSettings settings;
    settings.prefs = std::make_shared<sl::Prefs>();
    settings.prefs->setInt(NameCode::initPeopleNum, crowd);
    settings.levels = {buildLevelTemplate(level)};
    sl::GameRun run(settings);
    // The player taps the start hint first, as every level begins.
    run.playScript(sl::parseScript("0.2 tap start\n" + script, level.source + ".txt"), level.source + ".txt");
    try {
        run.runUntil(seconds);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    Outcome out;
    out.report = run.report();
    for (const auto& e : out.report["events"]) {
        out.won = out.won || e["name"] == "Win";
        out.failed = out.failed || e["name"] == "Fail";
    }
    return out;
}

const std::vector<LevelDefinition>& campaign() {
    static const std::vector<LevelDefinition> levels = loadLevels(kLevels);
    return levels;
}

double across(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(double(b.x) - a.x, double(b.z) - a.z);
}

// Whether a door stands across the line of some jump the crowd can make: between two platforms
// in reach of each other, at the height a jump passes through.
bool acrossAJump(const LevelDefinition& level, const DoorDefinition& door) {
    std::vector<glm::vec3> platforms;
    for (const StoneDefinition& s : level.stones) platforms.push_back(s.at);
    platforms.push_back(level.finish.at);
    if (door.at.y < 0.8f || door.at.y > 2.2f) return false;
    for (const glm::vec3& a : platforms) {
        for (const glm::vec3& b : platforms) {
            if (!(b.z > a.z) || across(a, b) > level.crowd.jumpRadius + 1e-4) continue;
            const double t = (double(door.at.z) - a.z) / (double(b.z) - a.z);
            if (t <= 0.1 || t >= 0.9) continue;
            const double lineX = a.x + t * (double(b.x) - a.x);
            if (std::abs(lineX - door.at.x) <= door.size.x / 2) return true;
        }
    }
    return false;
}

TEST(Campaign, EveryShippedLevelPassesTheCheckAndKeepsItsDoorsOnTheJumps) {
    const std::vector<std::string> faults = checkLevels(kLevels);
    for (const std::string& line : faults) ADD_FAILURE() << line;
    ASSERT_TRUE(faults.empty());
    const std::vector<LevelDefinition>& levels = campaign();
    ASSERT_GE(levels.size(), 30u);
    for (const LevelDefinition& level : levels) {
        for (std::size_t e = 0; e < level.doors.size(); ++e)
            for (const DoorDefinition& door : level.doors[e].doors)
                EXPECT_TRUE(acrossAJump(level, door))
                    << level.source << ": /doors/" << e << " is off every jump";
    }

    // The first level only teaches aiming: bare stones, adding doors, a boss one member can face.
    const LevelDefinition& first = levels.front();
    for (const StoneDefinition& stone : first.stones) EXPECT_EQ(stone.occupant, Occupant::None);
    for (const DoorEntryDefinition& entry : first.doors) {
        EXPECT_FALSE(entry.isGroup);
        for (const DoorDefinition& door : entry.doors) EXPECT_EQ(door.op, DoorOp::Add);
    }
    EXPECT_EQ(first.finish.defenders, Defenders::Boss);
}

// Aims at the centre of each stone in turn, then at the finish.
struct Route {
    const char* about;
    std::size_t level;  // index in the play order
    int crowd;          // the starting crowd
    const char* script;
    bool wins;
};

TEST(Campaign, TheFirstLevelsAreWonByTheirRoutes) {
    const Route routes[] = {
        {"first steps, a crowd of one", 0, 1, "0.5 aim 0 7\n+2 aim 1.5 14\n+2 aim -1 21\n+2 aim 0 29.5\n",
         true},
        {"first steps, after one upgrade", 0, 2, "0.5 aim 0 7\n+2 aim 1.5 14\n+2 aim -1 21\n+2 aim 0 29.5\n",
         true},
        {"pick a door: through x2", 1, 1, "0.5 aim 0 7\n+2 aim -4 14\n+2 aim 0 21\n+2 aim 0 29.5\n", true},
        {"pick a door: through x2, after one upgrade", 1, 2,
         "0.5 aim 0 7\n+2 aim -4 14\n+2 aim 0 21\n+2 aim 0 29.5\n", true},
        {"first foes: through x2", 2, 1,
         "0.5 aim 0 7\n+2 aim 0 14\n+2 aim 4 21\n+2 aim 0 28\n+2 aim 0 36.5\n", true},
        {"first foes: through x2, after one upgrade", 2, 2,
         "0.5 aim 0 7\n+2 aim 0 14\n+2 aim 4 21\n+2 aim 0 28\n+2 aim 0 36.5\n", true},
        // The other door of the fork, on the left, leaves fewer, still enough for the enemy crowd:
        // the first levels forgive a wrong fork, and pay it less.
        {"first foes: through -2", 2, 1,
         "0.5 aim 0 7\n+2 aim 0 14\n+2 aim -4 21\n+2 aim 0 28\n+2 aim 0 36.5\n", true},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.about);
        const Outcome o = play(campaign().at(r.level), r.crowd, r.script, 22);
        EXPECT_EQ(o.won, r.wins) << o.report.dump(1);
        EXPECT_EQ(o.failed, !r.wins) << o.report.dump(1);
    }
}

}  // namespace
