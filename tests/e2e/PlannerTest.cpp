// The built-in player's plans: played ahead in a run of their own, they predict the attempt they
// are made for, they beat the simple choice where it loses, and a retry never repeats a loss.
#include <gtest/gtest.h>

#include "BotRun.h"
#include "app/CurrentCrowd.h"
#include "app/GameRun.h"
#include "app/Planner.h"
#include "content/LevelBuilder.h"
#include "crowd/CrowdRoster.h"
#include "framework/EventCode.h"
#include "framework/NameCode.h"
#include "levels/LevelLoader.h"

using namespace sl;

namespace {

// A guard's level (a fixture, so the campaign can change under it) with five starting members, as
// a player arrives there after buying crowd upgrades: the simple choice, jumping as soon as it
// can, meets the swing with the whole crowd.
PlanRequest guardWithFive() {
    PlanRequest r;
    r.seed = 3;
    r.levelNum = 8;
    r.prefs = {{NameCode::initPeopleNum, 5}, {NameCode::LevelNum, 8}};
    r.level = buildLevelTemplate(loadLevel(STONELEAP_E2E_FIXTURES "/the-guard.json"));
    r.startAt = 0.5;
    return r;
}

TEST(Planner, WinsWhereTheSimpleChoiceLosesAndThePlayedRunGoesAsPlanned) {
    const PlanRequest request = guardWithFive();
    const PlanOutcome simple = playAhead(request, LevelPlan{"StartButton", request.startAt, {}});
    EXPECT_TRUE(simple.lost);

    const PlanResult planned = planLevel(request);
    ASSERT_TRUE(planned.expected.won);
    EXPECT_GT(planned.replays, 1);
    EXPECT_GE(planned.expected.survivors, 1);

    // A whole game arriving at the level with the same save plays what the plan said it would,
    // though the run has a past (other levels, pools in use) that the plan's replays never had.
    GameRunSettings s = BotRun::settings(3);
    s.prefs->setInt(NameCode::LevelNum, 7);
    s.prefs->setInt(NameCode::initPeopleNum, 5);
    s.prefs->setInt(NameCode::initPrice, 100000);  // nothing to buy: the save stays as planned
    s.prefs->setInt(NameCode::incomePrice, 100000);
    GameRun run(s);
    run.playAutomatically();
    while (run.eventCount(EventCode::Win) < 2 && run.eventCount(EventCode::Fail) == 0 &&
           run.scene().clock().time() < 80)
        run.frame();
    EXPECT_EQ(run.eventCount(EventCode::Fail), 0);
    ASSERT_EQ(run.eventCount(EventCode::Win), 2);
    run.activate();
    const PlanResult& played = run.autoPlayer()->lastPlan();
    EXPECT_TRUE(played.expected.won);
    EXPECT_EQ(currentCrowd()->roster()->livingCount(), played.expected.survivors);
    EXPECT_NEAR(run.scene().clock().time() - run.report()["levelsLoaded"].back()["t"].get<double>(),
                played.expected.seconds + played.plan.startAt, 1.0);
}

TEST(Planner, ARetryNeverRepeatsAPlanThatLost) {
    PlanRequest request = guardWithFive();
    const PlanResult first = planLevel(request);
    request.avoid.push_back(first.plan);
    const PlanResult second = planLevel(request);
    EXPECT_NE(second.plan, first.plan);
    request.avoid.push_back(second.plan);
    EXPECT_NE(planLevel(request).plan, second.plan);
}

TEST(Planner, PlanningLeavesTheRunThatAskedActive) {
    GameRun run(BotRun::settings(1));
    run.activate();
    RunContext* before = RunContext::current();
    planLevel(guardWithFive());
    EXPECT_EQ(RunContext::current(), before);
}

}  // namespace

namespace {

TEST(Planner, OnAThreadOfItsOwnTheFramesGoOnAndTheLateStartKeepsTheMoversInStep) {
    // Sliding doors: a start later than planned must wait for the doors to come round again.
    GameRunSettings s = BotRun::settings(2);
    s.prefs->setInt(NameCode::LevelNum, 5);
    // A fresh save's crowd of one: no level asks for more.
    s.prefs->setInt(NameCode::initPeopleNum, 1);
    GameRun run(s);
    AutoPlayerOptions options;
    options.background = true;
    run.playAutomatically(options);
    int framesWhilePlanning = 0;
    while (run.eventCount(EventCode::Win) == 0 && run.eventCount(EventCode::Fail) == 0 &&
           run.scene().clock().time() < 3000) {
        run.frame();
        if (run.eventCount(EventCode::GameStart) == 0) ++framesWhilePlanning;
    }
    EXPECT_GT(framesWhilePlanning, 60);
    EXPECT_EQ(run.eventCount(EventCode::Win), 1);
    run.activate();
    const PlanResult& plan = run.autoPlayer()->lastPlan();
    EXPECT_EQ(currentCrowd()->roster()->livingCount(), plan.expected.survivors);
}

}  // namespace
