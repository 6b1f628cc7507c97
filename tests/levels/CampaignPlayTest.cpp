// The shipped campaign played through: a player who wins each level once and spends coins greedily
// from a fresh save has the crowd each level asks for, wins it by its route and pays for the next
// upgrades; a crowd smaller than the one brought to the level before loses; and a player who only
// aims straight at the nearest platform ahead loses every level from the third on, so each of them
// asks for a decision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AimDrag.h"
#include "app/CurrentCrowd.h"
#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "framework/NameCode.h"
#include "levels/LevelCheck.h"
#include "levels/LevelLoader.h"

using namespace sl;

namespace {

const std::filesystem::path kLevels = STONELEAP_LEVELS_DIR;

struct Aim {
    double t;  // game time of the aim, from the start of the run (the start tap comes at 0.2 s)
    float x, z;
};

// A level's winning route at the crowd a greedy player has there: that crowd and income level,
// the aims and their moments (the moving doors, lifts and swings are timed).
struct Route {
    const char* file;
    int crowd;
    int income;
    std::vector<Aim> aims;
};

// clang-format off
const Route kRoutes[] = {
    {"01-first-steps.json", 1, 1, {{0.50, 0, 7}, {2.56, 1.5, 14}, {4.62, -1, 21}, {6.68, 0, 29.5}}},
    {"02-pick-a-door.json", 2, 1, {{0.50, 0, 7}, {2.56, -4, 14}, {4.78, 0, 21}, {7.00, 0, 29.5}}},
    {"03-first-foes.json", 3, 1, {{0.50, 0, 7}, {2.66, 0, 14}, {4.72, 4, 21}, {6.94, 0, 28}, {9.16, 0, 36.5}}},
    {"04-recruits.json", 3, 2, {{0.50, 0, 7}, {2.43, 0, 14}, {4.46, 0, 21}, {6.68, 4, 28}, {9.03, 0, 35}, {11.50, 0, 43.5}}},
    {"05-sliding-doors.json", 3, 3, {{0.50, 0, 7}, {2.43, 0, 14}, {5.24, 0, 21}, {7.46, 4, 28}, {9.78, 0, 35}, {12.00, 0, 42}, {14.22, 0, 49}, {16.57, 0, 57.5}}},
    {"06-archers.json", 3, 4, {{0.50, 0, 7}, {2.43, 0, 14}, {4.56, 0, 21}, {6.58, 4, 28}, {8.71, 0, 35}, {11.02, 0, 43.5}}},
    {"07-the-lift.json", 3, 5, {{0.50, 0, 7}, {2.46, 0, 14}, {7.89, -4, 21}, {10.46, 0, 28}, {13.03, 0, 35}, {15.73, 0, 43.5}}},
    {"08-double-or-half.json", 4, 5, {{0.50, 0, 7}, {2.43, 0, 14}, {4.52, 4, 21}, {6.81, 0, 28}, {9.22, 0, 36.5}}},
    {"09-the-swing.json", 4, 6, {{0.50, 0, 7}, {2.43, 0, 14}, {4.49, 0, 21}, {6.55, 4, 28}, {8.77, 0, 35}, {11.09, 0, 43.5}}},
    {"10-three-ways.json", 4, 7, {{0.50, 0, 7}, {2.43, 0, 14}, {4.56, -5, 20.5}, {7.03, 0, 28}, {9.41, 0, 35}, {11.89, 0, 43.5}}},
    {"11-look-beyond.json", 5, 7, {{0.50, 0, 7}, {2.46, 4, 14}, {4.62, 4, 21}, {7.03, 0, 28}, {9.54, 0, 36.5}}},
    {"12-dodge-the-divide.json", 5, 8, {{0.50, 0, 7}, {2.43, 0, 14}, {4.56, 0, 21}, {7.73, 0, 28}, {10.30, 0, 35}, {13.07, 0, 43.6}}},
    {"13-two-lifts.json", 5, 9, {{0.50, 0, 7}, {4.98, 0, 14}, {7.17, -4, 21}, {9.65, 0, 28}, {12.31, 0, 36.5}}},
    {"14-archer-fork.json", 5, 10, {{0.50, 0, 7}, {2.43, 0, 14}, {4.62, 4, 21}, {7.10, 0, 28}, {9.48, 0, 35}, {12.02, 0, 43.5}}},
    {"15-guard-and-swing.json", 5, 11, {{0.50, 0, 7}, {3.78, 0, 14}, {5.87, 0, 21}, {8.16, 4, 28}, {13.18, 0, 35}, {15.66, 0, 43.5}}},
    {"16-double-fork.json", 5, 12, {{0.50, 0, 7}, {2.43, 0, 14}, {4.56, 4, 21}, {6.90, 0, 28}, {9.25, 0, 35}, {11.73, 4, 42}, {15.16, 0, 49}, {18.60, 0, 57.6}}},
    {"17-the-wall.json", 6, 12, {{0.50, 0, 7}, {2.46, 0, 14}, {4.68, 0, 21}, {7.98, 4, 28}, {10.45, 0, 35}, {13.09, 0, 43.6}}},
    {"18-catch-and-dodge.json", 6, 13, {{0.50, 0, 7}, {2.43, 4, 14}, {4.43, 0, 21}, {7.58, 0, 28}, {11.53, 0, 35}, {14.14, 0, 43.5}}},
    {"19-recruit-run.json", 6, 14, {{0.50, 0, 7}, {2.43, 0, 14}, {4.56, 0, 21}, {6.90, 0, 28}, {9.57, 0, 35}, {12.40, 4, 42}, {16.16, 0, 49}, {19.91, 0, 57.6}}},
    {"20-enemy-trade.json", 6, 15, {{0.50, 0, 7}, {2.43, 0, 14}, {4.56, 4, 21}, {6.94, 4, 28}, {9.32, 0, 35}, {12.18, 0, 43.6}}},
    {"21-swing-and-lift.json", 6, 16, {{0.50, 0, 7}, {3.78, 0, 14}, {7.71, 0, 21}, {10.05, -4, 28}, {12.85, 0, 35}, {15.84, 0, 43.6}}},
    {"22-archer-alley.json", 6, 17, {{0.50, 0, 7}, {2.43, 0, 14}, {4.88, 0, 21}, {7.06, 4, 28}, {9.64, 0, 35}, {12.05, 0, 43.6}}},
    {"23-three-doors.json", 6, 18, {{0.50, 0, 7}, {2.43, 0, 14}, {4.62, 5, 20.5}, {7.38, 0, 28}, {11.35, 0, 35}, {14.11, 0, 42}, {17.74, 0, 50.6}}},
    {"24-moving-fork.json", 6, 19, {{0.50, 0, 7}, {2.88, 0, 14}, {5.07, -4, 21}, {7.55, -4, 28}, {10.02, 0, 35}, {12.50, 0, 42}, {15.55, 0, 50.6}}},
    {"25-the-gauntlet.json", 6, 20, {{0.50, 0, 7}, {2.43, 0, 14}, {4.68, 0, 21}, {6.81, -4, 28}, {12.16, 0, 35}, {14.89, 0, 42}, {17.88, 0, 50.6}}},
    {"26-divide-and-rule.json", 7, 20, {{0.50, 0, 7}, {2.46, 0, 14}, {4.56, 0, 21}, {6.84, 0, 28}, {9.25, 0, 35}, {11.66, 0, 42}, {14.08, 4, 49}, {16.23, 4, 56}, {19.16, 0, 63}, {22.27, 0, 71.8}}},
    {"27-lift-fork.json", 7, 21, {{0.50, 0, 7}, {2.43, 0, 14}, {6.78, -4, 21}, {10.64, 0, 28}, {13.60, 0, 35}, {17.61, 0, 43.8}}},
    {"28-long-haul.json", 7, 22, {{0.50, 0, 7}, {2.43, 0, 14}, {4.62, 0, 21}, {7.06, -4, 28}, {11.85, 0, 35}, {15.61, 0, 42}, {18.98, 0, 49}, {23.82, 0, 57.8}}},
    {"29-last-stand.json", 7, 23, {{0.50, 0, 7}, {2.43, 0, 14}, {4.62, 0, 21}, {6.81, -4, 28}, {9.57, 0, 35}, {13.85, 0, 42}, {16.64, 0, 50.8}}},
    {"30-the-deep.json", 7, 24, {{0.50, 0, 7}, {2.43, 0, 14}, {4.75, 4, 21}, {10.30, 0, 28}, {13.25, 0, 35}, {16.37, 0, 42}, {19.04, 0, 49}, {22.47, 0, 57.8}}},
};
// clang-format on

struct Outcome {
    bool won = false;
    bool lost = false;
    int survivors = 0;
};

GameRunSettings settingsFor(const LevelDefinition& level, int crowd) {
    GameRunSettings s;
    s.prefs = std::make_shared<Prefs>();
    s.prefs->setInt(NameCode::initPeopleNum, crowd);
    s.levels = {buildLevelTemplate(level)};
    return s;
}

Outcome outcomeOf(GameRun& run) {
    Outcome o;
    o.won = run.eventCount("Win") > 0;
    o.lost = run.eventCount("Fail") > 0;
    if (o.won) o.survivors = run.report()["crowd"]["active"].get<int>();
    return o;
}

// Frames until the level is won or lost, or the time is up.
template <class EachFrame>
Outcome playOut(GameRun& run, double limit, EachFrame eachFrame) {
    while (run.scene().clock().time() < limit && !run.eventCount("Win") && !run.eventCount("Fail")) {
        eachFrame();
        run.frame();
    }
    return outcomeOf(run);
}

Outcome playRoute(const LevelDefinition& level, int crowd, const std::vector<Aim>& aims) {
    std::string script = "0.2 tap start\n";
    for (const Aim& a : aims) {
        char line[96];
        std::snprintf(line, sizeof line, "%.2f aim %.3f %.3f\n", a.t, a.x, a.z);
        script += line;
    }
    GameRun run(settingsFor(level, crowd));
    run.playScript(parseScript(script, level.source + ".route"), level.source + ".route");
    return playOut(run, aims.back().t + 40, [] {});
}

// A player who never weighs a choice: a steady second after each landing it aims at the middle
// of the nearest platform ahead that the crowd can reach (the first listed of equals), whatever
// doors, occupants or obstacles lie on the way.
Outcome playStraight(const LevelDefinition& level, int crowd) {
    std::vector<glm::vec3> platforms;
    for (const StoneDefinition& s : level.stones) platforms.push_back(s.at);
    platforms.push_back(level.finish.at);
    std::vector<glm::vec2> path;
    for (std::size_t at = 0; at + 1 < platforms.size();) {
        std::optional<std::size_t> next;
        double nearest = 0;
        for (std::size_t to = 1; to < platforms.size(); ++to) {
            const double d = std::hypot(platforms[to].x - platforms[at].x, platforms[to].z - platforms[at].z);
            if (platforms[to].z <= platforms[at].z || d > level.crowd.jumpRadius + 1e-4) continue;
            if (!next || d < nearest - 1e-6) next = to, nearest = d;
        }
        if (!next) break;
        at = *next;
        path.emplace_back(platforms[at].x, platforms[at].z);
    }

    GameRun run(settingsFor(level, crowd));
    run.playScript(parseScript("0.2 tap start\n", level.source + ".straight"), level.source + ".straight");
    std::size_t jump = 0;
    double readySince = -1;
    std::optional<AimDrag> aim;
    return playOut(run, 150, [&] {
        const double now = run.scene().clock().time();
        if (aim) {
            if (aim->step(run.scene(), run.input())) aim.reset(), readySince = -1;
            return;
        }
        const CrowdController* crowdController = currentCrowd();
        const bool ready = crowdController && crowdController->crowdState == CrowdState::Prepare &&
                           run.eventCount("GameStart") > 0 && jump < path.size();
        if (!ready) {
            readySince = -1;
            return;
        }
        if (readySince < 0) readySince = now;
        if (now - readySince < 1.0) return;
        aim.emplace(path[jump++]);
        aim->step(run.scene(), run.input());
    });
}

const std::vector<LevelDefinition>& campaign() {
    static const std::vector<LevelDefinition> levels = loadLevels(kLevels);
    return levels;
}

const LevelDefinition& levelFor(const Route& route) {
    for (const LevelDefinition& level : campaign())
        if (std::filesystem::path(level.source).filename() == route.file) return level;
    throw std::runtime_error(std::string("no level ") + route.file);
}

// The upgrades as the start panel sells them: one purchase per level start, the crowd first
// whenever it is affordable, else income.
struct Wallet {
    int coins = 0;
    int crowd = 1, crowdPrice = 10;
    int income = 1, incomePrice = 15;
    void spendGreedily() {
        if (coins >= crowdPrice) {
            coins -= crowdPrice, ++crowd, crowdPrice *= 3;
        } else if (coins >= incomePrice) {
            coins -= incomePrice, ++income, incomePrice += 2 * income;
        }
    }
    // The lower of the two payouts a win can draw: 3 coins a survivor, and the income bonus for
    // every survivor past the first once income has been bought.
    void collect(int survivors) { coins += survivors * 3 + (income > 1 ? income : 0) * (survivors - 1); }
};

TEST(CampaignPlay, TheRoutesCoverThePlayOrder) {
    ASSERT_GE(campaign().size(), 30u);
    ASSERT_EQ(std::size(kRoutes), campaign().size());
    for (std::size_t i = 0; i < campaign().size(); ++i)
        EXPECT_EQ(std::filesystem::path(campaign()[i].source).filename(), kRoutes[i].file)
            << "level " << i + 1;
}

TEST(CampaignPlay, AGreedyPlayerFromAFreshSaveHasTheCrowdEachLevelAsksForAndWinsIt) {
    Wallet wallet;
    int previousCrowd = 1;
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(route.file);
        wallet.spendGreedily();
        ASSERT_EQ(wallet.crowd, route.crowd) << "the route was made for another crowd";
        EXPECT_EQ(wallet.income, route.income);
        const LevelDefinition& level = levelFor(route);
        const Outcome won = playRoute(level, wallet.crowd, route.aims);
        ASSERT_TRUE(won.won);
        // From the fourth level on, each asks for the crowd the player brought to the level before:
        // an upgrade bought now is felt on the next level, and one member fewer loses.
        if (&route - kRoutes >= 3 && previousCrowd > 1) {
            EXPECT_TRUE(playRoute(level, previousCrowd - 1, route.aims).lost)
                << "a crowd of " << previousCrowd - 1 << " should not win";
        }
        previousCrowd = wallet.crowd;
        wallet.collect(won.survivors);
    }
    // Both upgrades were bought again and again.
    EXPECT_GE(wallet.crowd, 6);
    EXPECT_GE(wallet.income, 10);
}

// The straight player has the crowd the greedy one has at each level.
TEST(CampaignPlay, AimingStraightLosesEveryLevelFromTheThirdOn) {
    for (std::size_t i = 2; i < std::size(kRoutes); ++i) {
        SCOPED_TRACE(kRoutes[i].file);
        const Outcome o = playStraight(levelFor(kRoutes[i]), kRoutes[i].crowd);
        EXPECT_TRUE(o.lost) << (o.won ? "won" : "neither won nor lost");
    }
}

}  // namespace
