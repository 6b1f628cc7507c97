// Whole-game runs to the end of a level: every run is decided, a bigger crowd never does worse
// against the same boss, the crowd that beat the boss is still there to dance, and a crowd too big
// for the room around the boss queues behind the front.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BotRun.h"
#include "FinishRuns.h"
#include "app/CurrentCrowd.h"
#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "crowd/CrowdController.h"
#include "crowd/CrowdMember.h"
#include "crowd/CrowdRoster.h"
#include "framework/NameCode.h"
#include "levels/LevelLoader.h"
#include "platform/physics/RigidBody.h"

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

// A crowd far bigger than the room around the boss: those behind the front wait standing instead
// of pressing into the pile, and their turn still comes.
TEST(Finish, ACrowdTooBigToReachTheBossAtOnceQueuesBehindTheFrontAndStillWins) {
    // 19 members through a x10 door against 150 hit points: no win without most of the queue.
    LevelRun r(R"({ "name": "Queue", "crowd": { "jumpRadius": 16 },
        "stones": [ { "at": [0, 0, 0], "radius": 2.2, "places": 12 } ],
        "doors": [ { "at": [0, 1.5, 4], "op": "x", "value": 10, "size": [6, 3] } ],
        "finish": { "at": [0, 0, 14], "radius": 6, "places": 100, "boss": { "hp": 150 } } })",
               19);
    r.run.playScript(sl::parseScript("0.5 tap start\n+0.5 aim 0 14\n", "queue.txt"), "queue.txt");
    int mostQueued = 0;
    while (r.run.scene().clock().time() < 120 && !r.decided()) {
        r.run.frame();
        const CrowdController* crowd = currentCrowd();
        if (!crowd || !crowd->roster()) continue;
        int queued = 0;
        for (const auto& m : crowd->roster()->members) {
            const auto* member = m ? m->find<CrowdMember>() : nullptr;
            if (!member || !member->inPlay() || !member->queueing()) continue;
            ++queued;
            const auto* body = m->find<RigidBody>();
            ASSERT_TRUE(body && body->kinematic()) << "a queueing member stands, it does not push";
        }
        mostQueued = std::max(mostQueued, queued);
    }
    EXPECT_EQ(r.run.eventCount("Win"), 1) << r.run.report().dump(1);
    EXPECT_GT(mostQueued, 10);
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
