// Levels proven by play: the smallest crowd that wins, and a clear failure for a level none wins.
#include <gtest/gtest.h>

#include <sstream>

#include "app/PlayCheck.h"
#include "levels/LevelLoader.h"

using namespace sl;

namespace {

// A guard of `guards` on the second stone, then a boss of `hp`.
LevelDefinition guardedLevel(int guards, int hp) {
    return parseLevel(R"({ "name": "Guarded", "stones": [ { "at": [0, 0, 0], "radius": 2.2, "places": 12 },
        { "at": [0, 0, 7], "radius": 2.4, "places": 30, "enemies": )" +
                          std::to_string(guards) + R"( } ],
        "finish": { "at": [0, 0, 15], "radius": 5, "places": 60, "boss": { "hp": )" +
                          std::to_string(hp) + " } } }",
                      "guarded.json");
}

PlayCheckSettings quick() {
    PlayCheckSettings s;
    s.largestCrowd = 6;
    s.sweepRuns = 4;
    s.runSeconds = 60;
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
