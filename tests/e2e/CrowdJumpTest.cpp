// Whole-game runs: the real scene and levels, driven through the script and read through the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "app/CurrentCrowd.h"
#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "crowd/AimMarker.h"
#include "crowd/CrowdRoster.h"
#include "framework/EventCode.h"
#include "framework/NameCode.h"
#include "levels/LevelLoader.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/TrailRenderer.h"
#include "presentation/JumpTrail.h"

using namespace sl;

namespace {

// Two stones 6 apart, the second with room for three, and a finish far ahead.
LevelDefinition twoStones() {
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

// A ×10 door on the one jump from the first stone to the finish.
LevelDefinition doorToTheFinish() {
    return parseLevel(R"({
        "name": "DoorToTheFinish",
        "crowd": { "jumpRadius": 12, "interval": 0.6 },
        "stones": [ { "at": [0, 0, 0], "radius": 2.2, "places": 12 } ],
        "doors": [ { "at": [0, 1.5, 4], "op": "x", "value": 10, "size": [6, 3] } ],
        "finish": { "at": [0, 0, 12], "radius": 5, "places": 40, "boss": { "hp": 1000 } }
    })",
                      "door-to-the-finish.json");
}

struct Game {
    sl::GameRun run;
    explicit Game(int startingCrowd, const LevelDefinition& level = twoStones())
        : run(settings(startingCrowd, level)) {}
    static sl::GameRunSettings settings(int startingCrowd, const LevelDefinition& level) {
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        s.prefs->setInt(NameCode::initPeopleNum, startingCrowd);
        s.levels = {buildLevelTemplate(level)};
        return s;
    }
    void script(const std::string& text) { run.playScript(sl::parseScript(text, "test.txt"), "test.txt"); }
    nlohmann::ordered_json report() { return run.report(); }
    std::vector<SceneObject*> activeMembers() const {
        std::vector<SceneObject*> out;
        if (CrowdController* c = currentCrowd(); c && c->roster())
            for (const auto& m : c->roster()->members)
                if (m && m->ownActive()) out.push_back(m.get());
        return out;
    }
    // Frames until the crowd has left the first stone.
    void untilReleased() {
        while (run.scene().clock().time() < 10) {
            run.frame();
            if (currentCrowd() && currentCrowd()->state() != CrowdState::Prepare) return;
        }
    }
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

TEST(CrowdJump, EachJumpSharesThePreviousStaggerOutAmongTheCrowd) {
    // The level's 0.6 s: five members leave 0.12 s apart; the three that fit on the small stone
    // leave it 0.04 s apart, and aiming comes back once the last of them has landed.
    Game r(5);
    r.script("0.5 tap start\n+0.5 aim 0 6\n+2.5 aim 0 13\n");
    r.untilReleased();
    EXPECT_FLOAT_EQ(currentCrowd()->stagger(), 0.12f);
    r.run.runUntil(3.2);
    ASSERT_EQ(currentCrowd()->state(), CrowdState::Prepare);
    r.untilReleased();
    const double released = r.run.scene().clock().time();
    EXPECT_FLOAT_EQ(currentCrowd()->stagger(), 0.04f);
    EXPECT_FLOAT_EQ(currentCrowd()->tuning().stagger, 0.6f);
    while (currentCrowd()->state() != CrowdState::Prepare && r.run.scene().clock().time() < released + 3)
        r.run.frame();
    EXPECT_NEAR(r.run.scene().clock().time() - released, 0.5 + 3 * 0.04, 0.05);
    EXPECT_EQ(r.report()["crowd"]["active"], 3);
}

TEST(CrowdJump, MembersDrawAStreakThroughTheAirAndNoneOnTheGround) {
    Game r(5);
    r.script("0.5 tap start\n+0.5 aim 0 6\n");
    auto trails = [&] {
        std::vector<const TrailRenderer*> out;
        for (SceneObject* m : r.activeMembers())
            if (SceneObject* streak = m->findChild("JumpTrail")) out.push_back(streak->find<TrailRenderer>());
        return out;
    };
    // Asleep, switch and trail, whenever the member is not in the air: a standing crowd pays
    // nothing for its streaks.
    auto asleep = [](const TrailRenderer* t) {
        return !t->enabled() && !t->owner().find<JumpTrail>()->awake() && t->points().empty();
    };
    r.run.runUntil(0.9);
    ASSERT_EQ(trails().size(), 5u);
    for (const TrailRenderer* t : trails()) EXPECT_TRUE(asleep(t)) << "standing";
    r.untilReleased();
    r.run.runUntil(r.run.scene().clock().time() + 0.3);
    int streaking = 0;
    for (const TrailRenderer* t : trails()) streaking += t->emitting && t->points().size() >= 2;
    EXPECT_GE(streaking, 2);
    r.run.runUntil(5);
    for (const TrailRenderer* t : trails()) {
        EXPECT_FALSE(t->emitting);
        EXPECT_TRUE(asleep(t)) << "landed";
    }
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

// A lone member missing through a +500 door: the newcomers follow it into the water at the
// crowd's own pace, not one whole interval apart each, so the level is lost within seconds. The
// checker lets such a door through only at a short interval; a level that slipped past it with a
// long one ends as soon.
TEST(CrowdJump, NewcomersAfterALoneJumperIntoTheWaterGoAtTheCrowdsPace) {
    for (const float interval : {0.1f, 0.6f, 10.0f}) {
        SCOPED_TRACE(interval);
        LevelDefinition level = parseLevel(R"({"name": "Base", "crowd": {"interval": 0.1},
            "stones": [{"at": [0, 0, 0], "radius": 2.2, "places": 12}, {"at": [0, 0, 7], "radius": 2.2, "places": 12},
                       {"at": [1.5, 0, 14], "radius": 2.2, "places": 12}],
            "doors": [{"at": [0, 1.5, 3.5], "op": "+", "value": 500}],
            "finish": {"at": [0, 0, 22.5], "radius": 5, "places": 80, "boss": {"hp": 2}}})",
                                           "base.json");
        level.crowd.interval = interval;
        GameRunSettings settings = Game::settings(1, level);
        settings.seed = 8;  // the lone jumper flies through the door
        GameRun run(settings);
        run.playScript(parseScript("0.3 tap start\n2 aim -4 29\n", "test.txt"), "test.txt");
        double failedAt = -1;
        int most = 0;
        while (failedAt < 0 && run.scene().clock().time() < 400) {
            run.frame();
            if (CrowdController* crowd = currentCrowd(); crowd && crowd->roster())
                most = std::max(most, static_cast<int>(crowd->roster()->members.size()));
            if (run.eventCount(EventCode::Fail) > 0) failedAt = run.scene().clock().time();
        }
        EXPECT_GT(most, 400);
        EXPECT_GT(failedAt, 2.0);
        // The lone jumper's turn, then the door's 500 at the floor stagger: 15 s.
        EXPECT_LT(failedAt, 2.0 + interval + 500 * 0.03 + 3.0);
    }
}

TEST(CrowdJump, AStartingCrowdBeyondTheFormationStandsSpreadNotInsideOneAnother) {
    // Nineteen from the save (its most), the rest as the development key adds a starting crowd.
    Game r(19);
    r.script("0.5 tap start\n");
    r.run.runUntil(0.8);
    ASSERT_EQ(r.activeMembers().size(), 19u);
    currentCrowd()->roster()->create(NameCode::PoolCharacter, 181);
    r.run.runUntil(3);
    const auto members = r.activeMembers();
    ASSERT_EQ(members.size(), 200u);
    float nearest = 1e9f;
    for (std::size_t i = 12; i < members.size(); ++i)
        for (std::size_t j = 0; j < members.size(); ++j)
            if (i != j)
                nearest = std::min(nearest, glm::distance(members[i]->position(), members[j]->position()));
    EXPECT_GT(nearest, 0.49f);  // two capsules of 0.25 touch at 0.5
    // Stacked on the twelve slots, two hundred members made thousands of touching pairs.
    EXPECT_LT(r.run.scene().service<PhysicsWorld>().lastStepStats().touchingPairs, 40);
}

TEST(CrowdJump, OnTheFinishTheRunWaitsForTheDoorsNewcomersAndTakesThemAll) {
    Game r(3, doorToTheFinish());
    r.script("0.5 tap start\n+0.5 aim 0 12\n");
    r.untilReleased();
    const double released = r.run.scene().clock().time();
    // The crowd's own landing is over 1.6 s after the release (three members 0.2 s apart, plus a
    // second), while the door's 27 newcomers still wait at the door for their turns.
    r.run.runUntil(released + 2.5);
    int waiting = 0;
    for (SceneObject* m : r.activeMembers())
        if (m->localScale() == glm::vec3(0.0f)) {
            ++waiting;
            EXPECT_TRUE(m->find<RigidBody>()->kinematic()) << "a waiting newcomer was made to run";
        }
    EXPECT_GT(waiting, 10);
    // The last newcomer leaves 5.8 s after the door: by 6.9 s after the release all thirty stand
    // on the finish, none left hanging unseen at the door, and only then does the crowd run.
    r.run.runUntil(released + 6.9);
    auto members = r.activeMembers();
    EXPECT_EQ(members.size(), 30u);
    for (SceneObject* m : members) {
        EXPECT_EQ(m->localScale(), glm::vec3(1.0f));
        EXPECT_TRUE(m->find<RigidBody>()->kinematic());
    }
    r.run.runUntil(released + 8.5);
    members = r.activeMembers();
    EXPECT_GT(members.size(), 20u);
    for (SceneObject* m : members) EXPECT_FALSE(m->find<RigidBody>()->kinematic());
}

// The aim marker rests in front of the crowd between aims; a jump onto the finish is the last one,
// and a marker put back in front of the crowd would go with it to the boss, drawn among the
// members and pushing them.
TEST(CrowdJump, AJumpOntoTheFinishPutsTheAimMarkerAwayForGood) {
    struct Case {
        const char* name;
        LevelDefinition level;
        const char* aim;
        bool markerAfter;
    };
    for (const Case& c : {Case{"onto a stone", twoStones(), "+0.5 aim 0 6\n", true},
                          Case{"onto the finish", doorToTheFinish(), "+0.5 aim 0 12\n", false}}) {
        SCOPED_TRACE(c.name);
        Game r(3, c.level);
        r.script(std::string("0.5 tap start\n") + c.aim);
        r.untilReleased();
        const double released = r.run.scene().clock().time();
        const SceneObject& marker = currentCrowd()->aimMarker()->owner();
        r.run.frame();
        EXPECT_EQ(marker.active(), c.markerAfter);
        // Still away while the crowd lands, runs and fights.
        r.run.runUntil(released + 9);
        EXPECT_EQ(marker.active(), c.markerAfter);
    }
}

// A level of the given stones (after a first one of 12 places at z 0), doors, and a finish at
// `finishZ`.
struct Custom {
    sl::GameRun run;
    Custom(const std::string& stones, const std::string& doors, int crowd, float finishZ)
        : run(settings(stones, doors, crowd, finishZ)) {}
    static sl::GameRunSettings settings(const std::string& stones, const std::string& doors, int crowd,
                                        float finishZ) {
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        s.prefs->setInt(NameCode::initPeopleNum, crowd);
        s.levels = {buildLevelTemplate(parseLevel(
            R"({ "name": "Custom", "stones": [ { "at": [0, 0, 0], "radius": 2.2, "places": 12 }, )" + stones +
                R"( ], "doors": [ )" + doors + R"( ], "finish": { "at": [0, 0, )" + std::to_string(finishZ) +
                R"(], "radius": 4, "places": 60, "boss": { "hp": 3 } } })",
            "custom.json"))};
        return s;
    }
    nlohmann::ordered_json play(const std::string& script, double seconds) {
        run.playScript(sl::parseScript("0.5 tap start\n" + script, "custom.txt"), "custom.txt");
        run.runUntil(seconds);
        return run.report();
    }
    bool failed() const { return run.eventCount("Fail") > 0; }
};

TEST(CrowdJump, MembersBeyondTheLandingStonesPlacesFallOffWhoeverMadeThem) {
    struct Case {
        const char* about;
        std::string stone, door;
        int crowd, staying;
    };
    const Case cases[] = {
        {"a door's newcomers on a plain stone", R"({ "at": [0, 0, 7], "radius": 1.6, "places": 4 })",
         R"({ "at": [0, 1.5, 3.5], "op": "+", "value": 14 })", 1, 4},
        // Six members leave: two of them already fall off, and so must every newcomer.
        {"a door's newcomers after an overflow", R"({ "at": [0, 0, 7], "radius": 1.6, "places": 4 })",
         R"({ "at": [0, 1.5, 3.5], "op": "+", "value": 5 })", 6, 4},
        // Two members meet the two enemies and fall with them; the places are the others'.
        {"a door's newcomers on an enemy stone",
         R"({ "at": [0, 0, 7], "radius": 1.6, "places": 4, "enemies": 2 })",
         R"({ "at": [0, 1.5, 3.5], "op": "+", "value": 10 })", 3, 4},
        {"a starting crowd larger than the stone", R"({ "at": [0, 0, 7], "radius": 1.6, "places": 4 })", "",
         9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        Custom g(c.stone, c.door, c.crowd, 15);
        const auto report = g.play("+0.5 aim 0 7\n", 14);
        EXPECT_EQ(report["crowd"]["active"], c.staying) << report.dump(1);
        EXPECT_EQ(report["crowdState"], "Prepare");
    }
}

TEST(CrowdJump, AQuickJumpAfterAnOverflowTakesTheSurvivorsNotTheFallingOnes) {
    // Ten onto four places: six fall off. The crowd jumps on at once, while they are still falling.
    // The second aim comes as soon as the crowd may aim again, or a little later.
    for (double pause : {1.3, 1.35, 1.4, 1.5}) {
        SCOPED_TRACE(pause);
        Custom g(
            R"({ "at": [0, 0, 6], "radius": 1.6, "places": 4 }, { "at": [0, 0, 12], "radius": 1.6, "places": 4 })",
            "", 10, 20);
        const auto report = g.play("+0.5 aim 0 6\n+" + std::to_string(pause) + " aim 0 12\n", 8);
        EXPECT_FALSE(g.failed()) << report.dump(1);
        EXPECT_EQ(report["crowd"]["active"], 4) << report.dump(1);
    }
}

TEST(CrowdJump, ACancelOverTheWaterLeavesAimingWorkingForTheRestOfTheLevel) {
    Custom g(R"({ "at": [0, 0, 6], "radius": 1.6, "places": 3 })", "", 5, 14);
    // Out over the water, back to within a unit of the crowd, released; then a normal aim.
    const auto report = g.play(
        "1.0 press 270 480\n+0.05 move 460 450\n+0.05 move 270 386\n+0.05 move 270 390\n"
        "+0.05 release 270 390\n+1 aim 0 6\n",
        6);
    EXPECT_FALSE(g.failed()) << report.dump(1);
    EXPECT_EQ(report["crowd"]["active"], 3) << report.dump(1);
    EXPECT_EQ(report["crowdState"], "Prepare");
}

TEST(CrowdJump, AFlickNeverJumpsFartherThanTheRadius) {
    // The flick drags the marker 12 units ahead in one step, to the stone at z 14; the radius of 9
    // stops it over the near stone, which has three places.
    Custom g(
        R"({ "at": [0, 0, 8], "radius": 1.5, "places": 3 }, { "at": [0, 0, 14], "radius": 2, "places": 10 })",
        "", 5, 22);
    const auto report = g.play("1.0 press 270 100\n+0.05 move 270 850\n+0.05 release 270 850\n", 5);
    EXPECT_EQ(report["crowd"]["active"], 3) << report.dump(1);
}

TEST(CrowdJump, RecruitsThatJoinAsTheCrowdLeavesFollowIt) {
    // The crowd leaves the recruits' stone for a finish it cannot win: whenever it leaves, the
    // recruits that joined go with it and fall there too, and nobody is left standing behind.
    for (double pause = 1.3; pause < 3.05; pause += 0.1) {
        SCOPED_TRACE(pause);
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        s.prefs->setInt(NameCode::initPeopleNum, 3);
        s.levels = {buildLevelTemplate(parseLevel(
            R"({ "name": "Recruits", "stones": [ { "at": [0, 0, 0], "radius": 2.2, "places": 12 },
                   { "at": [0, 0, 7], "radius": 2.4, "places": 14, "recruits": 4 } ],
                 "finish": { "at": [0, 0, 15], "radius": 4, "places": 60, "enemies": 12 } })",
            "recruits.json"))};
        sl::GameRun run(s);
        run.playScript(
            sl::parseScript("0.5 tap start\n+0.5 aim 0 7\n+" + std::to_string(pause) + " aim 0 15\n",
                            "recruits.txt"),
            "recruits.txt");
        while (run.scene().clock().time() < 30 && run.eventCount("Fail") + run.eventCount("Win") == 0)
            run.frame();
        const auto report = run.report();
        EXPECT_EQ(run.eventCount("Fail"), 1) << report.dump(1);
        EXPECT_EQ(report["crowd"]["active"], 0) << report.dump(1);
    }
}

}  // namespace
