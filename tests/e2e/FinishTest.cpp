// Whole-game runs to the end of a level: every run is decided, a bigger crowd never does worse
// against the same boss, and the crowd that beat the boss is still there to dance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BotRun.h"
#include "FinishRuns.h"
#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "framework/NameCode.h"
#include "levels/LevelLoader.h"

using namespace sl;

namespace {

using namespace finish_runs;

TEST(Finish, TheCrowdThatBeatTheBossIsStillThereToDance) {
    for (int crowd : {3, 8, 20}) {
        SCOPED_TRACE(crowd);
        LevelRun r(bossLevel(2), crowd);
        r.play("+0.5 aim 0 8\n", 30);
        ASSERT_EQ(r.run.eventCount("Win"), 1) << r.run.report().dump(1);
        const int atTheWin = r.active();
        EXPECT_GT(atTheWin, 0);
        r.more(1.5);
        EXPECT_EQ(r.active(), atTheWin) << "the dying boss struck the winners";
    }
}

TEST(Finish, ABiggerCrowdNeverDoesWorseAgainstTheSameBoss) {
    expectBossSweepMonotonic({2, 4}, 12);
}

TEST(Finish, EveryRunOverEnemiesToAnEnemyFinishEndsInWinOrFail) {
    expectEveryRunDecided({1, 2, 4, 7, 12, 19}, {1.3, 1.4, 1.5, 1.7, 2.0, 2.5});
}

// Saves and seeds on which the built-in player once locked the finish for ever.
TEST(Finish, TheBuiltInPlayerDecidesTheShippedLevelsThatOnceLocked) {
    struct Case {
        int level, crowd;
        std::uint64_t seed;
    };
    for (const Case& c : {Case{4, 19, 1}, Case{4, 19, 2}, Case{8, 8, 1}}) {
        auto settings = BotRun::settings(c.seed);
        settings.prefs->setInt(NameCode::LevelNum, c.level);
        settings.prefs->setInt(NameCode::initPeopleNum, c.crowd);
        sl::GameRun run(settings);
        run.playAutomatically();
        while (run.scene().clock().time() < 90 && run.eventCount("Win") + run.eventCount("Fail") == 0)
            run.frame();
        EXPECT_EQ(run.eventCount("Win") + run.eventCount("Fail"), 1)
            << "level " << c.level << ", crowd " << c.crowd << ", seed " << c.seed;
    }
}

}  // namespace
