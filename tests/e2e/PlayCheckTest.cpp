// Levels proven by play: the smallest crowd that wins, a clear failure for a level none wins or one
// that asks for more than a crowd of one, and casual players' campaigns through a short list.
#include <gtest/gtest.h>

#include <sstream>

#include "app/PlayCheck.h"
#include "levels/LevelLoader.h"

using namespace sl;

namespace {

// A guard of `guards` (none for 0) on the second stone, then a boss of `hp`.
LevelDefinition guardedLevel(int guards, int hp, const std::string& name = "Guarded") {
    const std::string guard = guards > 0 ? ", \"enemies\": " + std::to_string(guards) : "";
    return parseLevel(R"({ "name": ")" + name +
                          R"(", "stones": [ { "at": [0, 0, 0], "radius": 2.2, "places": 12 },
        { "at": [0, 0, 7], "radius": 2.4, "places": 30)" +
                          guard + R"( } ],
        "finish": { "at": [0, 0, 15], "radius": 5, "places": 60, "boss": { "hp": )" +
                          std::to_string(hp) + " } } }",
                      "guarded.json");
}

PlayCheckSettings quick() {
    PlayCheckSettings s;
    s.largestCrowd = 6;
    s.sweepRuns = 4;
    s.runSeconds = 60;
    s.skillRuns = 2;
    s.campaignSeeds = 1;
    s.threads = 2;
    return s;
}

TEST(PlayCheck, FindsTheSmallestCrowdThatWins) {
    // Each guard costs a member and each hit point another: 2 guards and a boss of 2 ask for 4.
    const LevelPlayResult r = playCheckLevel(guardedLevel(2, 2), quick());
    EXPECT_EQ(r.smallestCrowd, 4);
    EXPECT_GE(r.survivors, 1);
    EXPECT_GT(r.seconds, 1.0);
    EXPECT_EQ(r.lockedRuns, 0);
}

TEST(PlayCheck, AnUnwinnableLevelFailsWithALine) {
    std::ostringstream out, err;
    EXPECT_FALSE(playCheck({guardedLevel(1, 40)}, quick(), out, err));
    EXPECT_NE(out.str().find("| 1 | Guarded | none | 0 | - | 0 of 4 |"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(),
              "guarded.json: not winnable: the built-in player wins it with no starting crowd up to 6\n");
}

}  // namespace

TEST(PlayCheck, RunsThatNeitherWinNorLoseWithinTheLimitFailAsLocks) {
    // The game ends every checked level with a win or a loss (a finish where nobody can be hurt
    // any more is lost), so the lock is made by a limit shorter than the level takes to play.
    PlayCheckSettings s = quick();
    s.largestCrowd = 2;
    s.runSeconds = 3;
    std::ostringstream out, err;
    EXPECT_FALSE(playCheck({guardedLevel(1, 1)}, s, out, err));
    const LevelPlayResult r = playCheckLevel(guardedLevel(1, 1), s);
    EXPECT_GT(r.lockedPlays, 0);
    EXPECT_NE(err.str().find("guarded.json: locks: " + std::to_string(r.lockedPlays) + " of " +
                             std::to_string(r.replays) +
                             " runs of the built-in player neither won nor lost within 3 s\n"),
              std::string::npos)
        << err.str();
}

TEST(PlayCheck, ALevelThatAsksForABiggerCrowdThanOneIsADeadEnd) {
    std::ostringstream out, err;
    EXPECT_FALSE(playCheck({guardedLevel(0, 1, "Open"), guardedLevel(2, 2)}, quick(), out, err));
    EXPECT_EQ(err.str(),
              "guarded.json: a dead end: it asks for a starting crowd of 4, and every level must be winnable "
              "from 1\n");
    // The campaign is not played over levels that fail already.
    EXPECT_EQ(out.str().find("| spending |"), std::string::npos) << out.str();
}

TEST(PlayCheck, CasualCampaignsOfEveryPolicyGetPastTheLastLevel) {
    std::ostringstream out, err;
    EXPECT_TRUE(playCheck({guardedLevel(0, 1, "Open"), guardedLevel(0, 1)}, quick(), out, err)) << err.str();
    for (const char* row : {"| crowd-first | 1 of 1 |", "| income-first | 1 of 1 |", "| saver | 1 of 1 |"})
        EXPECT_NE(out.str().find(row), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "");
}

TEST(PlayCheck, ACampaignGivesUpAtAWallAfterTheRulesAttempts) {
    // A boss that no crowd of one reaches with enough members: every attempt is lost.
    const CampaignRun run =
        playCampaign({guardedLevel(0, 1, "Open"), guardedLevel(0, 9)}, {}, Spending::IncomeFirst, 7, quick());
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.stuckAt, 2);
    EXPECT_EQ(run.attempts, (std::vector<int>{1, 12}));
}

// A fork: +3 on the left wins against the boss of 3, +1 on the right loses.
LevelDefinition forkLevel() {
    return parseLevel(R"({ "name": "Fork", "stones": [ { "at": [0, 0, 0], "radius": 2.2, "places": 12 },
        { "at": [-4, 0, 6.5], "radius": 2.4, "places": 30 }, { "at": [4, 0, 7], "radius": 2.4, "places": 30 } ],
        "doors": [ { "group": [ { "at": [-2, 1.5, 3.5], "op": "+", "value": 3 },
                                { "at": [2, 1.5, 3.5], "op": "+", "value": 1 } ] } ],
        "finish": { "at": [0, 0, 15], "radius": 5, "places": 60, "boss": { "hp": 3 } } })",
                      "fork.json");
}

TEST(PlayCheck, TheCasualPlayerIsTheSameForTheSameSeedAndReadingTheDoorsPays) {
    const LevelDefinition level = forkLevel();
    int careful = 0, casual = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const bool first = casualWin(level, {}, CasualSkill::casual(), seed, 60);
        EXPECT_EQ(casualWin(level, {}, CasualSkill::casual(), seed, 60), first) << seed;
        casual += first ? 1 : 0;
        careful += casualWin(level, {}, CasualSkill::careful(), seed, 60) ? 1 : 0;
    }
    EXPECT_GT(careful, casual);
    EXPECT_GT(casual, 0);
    EXPECT_GE(careful, 7);
}
