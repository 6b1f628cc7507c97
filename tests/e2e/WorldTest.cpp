// Whole-game runs through the level world: doors, an enemy stone, and both kinds of finish.
#include <gtest/gtest.h>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "crowd/CrowdMember.h"
#include "framework/NameCode.h"
#include "levels/LevelLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "world/Archer.h"
#include "world/ArcherReachTint.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>

using namespace sl;

namespace {

// The first stone at z 0, then a stone at z 7 with `second` as its extra fields, then the finish.
std::string level(const std::string& second, const std::string& doors, const std::string& finish) {
    // The pieces are pasted in as raw JSON. `second` must bring its own leading comma or be empty,
    // `doors` is a comma-separated list or empty, and `finish` is a whole object.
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

// For tests that stop on the second stone: they aim only at z 7, and this finish starts at z 10
// (15 less its radius of 5).
const std::string kFarBoss = R"({ "at": [0, 0, 15], "radius": 5, "places": 60, "boss": { "hp": 3 } })";

struct Game {
    sl::GameRun run;
    Game(const std::string& levelText, int crowd)
        : run(settings(parseLevel(levelText, "world.json"), crowd)) {}
    // A level the check would refuse, built as it stands.
    Game(const LevelDefinition& level, int crowd) : run(settings(level, crowd)) {}
    static sl::GameRunSettings settings(const LevelDefinition& level, int crowd) {
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        s.prefs->setInt(NameCode::initPeopleNum, crowd);
        s.levels = {buildLevelTemplate(level)};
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
    // The reason the report gives beside the first "Win" or "Fail", or "" when neither came.
    static std::string outcome(const nlohmann::ordered_json& report) {
        for (const auto& e : report["events"])
            if (e["name"] == "Win" || e["name"] == "Fail")
                return e["name"].get<std::string>() + " " + e.value("reason", "");
        return "";
    }
};

// The last case fixes the rounding: 7 divided by 2 is 3.5, and 4 members must remain. The others
// are exact: 2 + 5 = 7, 3 x 2 = 6 and 5 - 3 = 2.
TEST(World, ADoorPassChangesTheCrowdByItsArithmetic) {
    struct Case {
        const char* op;
        int value, crowd, after;
    };
    for (Case c : {Case{"+", 5, 2, 7}, Case{"x", 2, 3, 6}, Case{"-", 3, 5, 2}, Case{"/", 2, 7, 4}}) {
        // The door stands at z 3.5, halfway between the stones at 0 and 7, so the one jump of the
        // script goes through it.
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

// Five members meet two enemies and three remain, so an enemy must not take a second member with
// it.
TEST(World, EachEnemyOnAStoneCostsTheMemberThatHitsIt) {
    Game g(level(R"(, "enemies": 2)", "", kFarBoss), 5);
    const auto report = g.play("+0.5 aim 0 7\n", 6);
    EXPECT_EQ(report["crowd"]["active"], 3) << report.dump(2);
}

// The blood of a fight on a stone lies a moment and fades away; it does not stay for the level.
TEST(World, TheBloodLeftOnAStoneFadesAway) {
    Game g(level(R"(, "enemies": 2)", "", kFarBoss), 5);
    g.play("+0.5 aim 0 7\n", 0.6);
    auto groundBlood = [&] {
        std::vector<const ParticleEffect*> out;
        for (const ParticleEffect* fx : g.run.scene().findAll<ParticleEffect>())
            if (fx->owner().name() == NameCode::Blood_2_red && !fx->particles().empty()) out.push_back(fx);
        return out;
    };
    // Until the first defender falls.
    while (groundBlood().empty() && g.run.scene().clock().time() < 6)
        g.run.runUntil(g.run.scene().clock().time() + 0.05);
    ASSERT_FALSE(groundBlood().empty()) << "a defender fell";
    const double fell = g.run.scene().clock().time();
    // The drops' opacities, faintest and strongest (each drop starts at 0.8 to 1).
    auto opacities = [&] {
        std::pair<float, float> range{1.0f, 0.0f};
        for (const ParticleEffect* fx : groundBlood())
            for (const Particle& p : fx->particles()) {
                const float a = ParticleSimulation::colorOf(fx->config, p).a;
                range = {std::min(range.first, a), std::max(range.second, a)};
            }
        return range;
    };
    g.run.runUntil(fell + 1.0);
    EXPECT_GE(opacities().first, 0.8f - 1e-4f) << "it lies a moment";
    g.run.runUntil(fell + 2.6);
    EXPECT_LT(opacities().second, 0.5f) << "then fades";
    g.run.runUntil(fell + 4.5);
    EXPECT_TRUE(groundBlood().empty()) << "and is gone";
}

// Members an archer can see flash amber while the crowd waits to aim; in the air, out of reach or
// once the archers are down they have their own colour.
TEST(World, MembersInAnArchersReachAreTintedWhileTheCrowdWaits) {
    auto looks = [](Game& g) {
        std::vector<glm::vec4> out;
        for (const CrowdMember* m : g.run.scene().findAll<CrowdMember>())
            if (m->owner().tag() == NameCode::CrowdMember && m->owner().childCount() > 0)
                if (const auto* look = m->owner().child(0).find<MeshRenderer>()) out.push_back(look->color());
        return out;
    };
    auto warned = [](const glm::vec4& c) { return c.r > 0.3f; };  // the crowd's own blue has none
    {
        SCOPED_TRACE("out of reach");
        Game g(level(R"(, "archers": 2, "findRadius": 3)", "", kFarBoss), 5);
        g.play("", 1.5);
        ASSERT_EQ(looks(g).size(), 5u);
        for (const glm::vec4& c : looks(g)) EXPECT_FALSE(warned(c));
    }
    Game g(level(R"(, "archers": 2, "findRadius": 8)", "", kFarBoss), 5);
    g.play("+1.5 aim 0 7\n", 1.5);
    const auto* tint = g.run.scene().findAll<ArcherReachTint>().at(0);
    EXPECT_EQ(tint->tintedCount(), 5u);
    for (const glm::vec4& c : looks(g)) EXPECT_TRUE(warned(c));
    // The jump: in the air, no warning.
    while (!g.run.report()["crowdState"].get<std::string>().starts_with("Jump") &&
           g.run.scene().clock().time() < 4)
        g.run.runUntil(g.run.scene().clock().time() + 1.0 / 60);
    g.run.runUntil(g.run.scene().clock().time() + 2.0 / 60);
    EXPECT_EQ(tint->tintedCount(), 0u);
    for (const glm::vec4& c : looks(g)) EXPECT_FALSE(warned(c));
    // On the archers' stone the members strike them down; nothing is left to warn of.
    g.run.runUntil(8);
    EXPECT_TRUE(g.run.scene().findAll<Archer>().empty()) << g.run.report().dump(1);
    EXPECT_EQ(tint->tintedCount(), 0u);
    EXPECT_FALSE(looks(g).empty());
    for (const glm::vec4& c : looks(g)) EXPECT_FALSE(warned(c));
}

// The first aim reaches the stone at z 7. The second, at z 14, falls inside the finish, which
// begins at z 11.5 (15.5 less its radius of 4).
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

// In the first case 10 less 5 is 5, and doubled is 10; a second door that counted the ten who took
// off would add 10 and give 15. In a group both doors acting would give 14 for +5 then x2, and 9
// for x2 then +5, instead of 7 and 4.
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
        // The check keeps a group's doors apart, so the doors are moved together after it.
        {"+5 beside x2", R"({ "group": [ { "at": [-3, 1.5, 3.5], "op": "+", "value": 5 },
                                        { "at": [3, 1.5, 3.5], "op": "x", "value": 2 } ] })",
         2, 7},
        {"x2 beside +5", R"({ "group": [ { "at": [-3, 1.5, 3.5], "op": "x", "value": 2 },
                                        { "at": [3, 1.5, 3.5], "op": "+", "value": 5 } ] })",
         2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        LevelDefinition definition = parseLevel(level("", c.doors, kFarBoss), "world.json");
        // Both assignments hang on the one condition, joined by the comma. They bring the doors
        // from 3 to 1.2 on either side of the jump's line at x 0, and the definition then goes to
        // the constructor that does not parse it again.
        for (DoorEntryDefinition& entry : definition.doors)
            if (entry.isGroup) entry.doors[0].at.x = -1.2f, entry.doors[1].at.x = 1.2f;
        Game g(definition, c.crowd);
        const auto report = g.play("+0.5 aim 0 7\n", 8);
        EXPECT_EQ(report["crowd"]["active"], c.after) << report.dump(1);
    }
}

TEST(World, TheReportSaysWhyALevelEnded) {
    struct Case {
        std::string second, finish, script;
        int crowd;
        const char* outcome;
    };
    const Case cases[] = {
        {"", kFarBoss, "+0.5 aim 3 3\n", 3, "Fail water"},
        {R"(, "enemies": 6)", kFarBoss, "+0.5 aim 0 7\n", 2, "Fail outnumbered"},
        // Archers on the next stone shoot the crowd waiting on the first.
        {R"(, "archers": 3, "findRadius": 8)", kFarBoss, "", 1, "Fail arrows"},
        {"", R"({ "at": [0, 0, 15.5], "radius": 4, "places": 60, "boss": { "hp": 3 } })",
         "+0.5 aim 0 7\n+2 aim 0 14\n", 8, "Win bossBeaten"},
        {"", R"({ "at": [0, 0, 15.5], "radius": 4, "places": 60, "enemies": 3 })",
         "+0.5 aim 0 7\n+2 aim 0 14\n", 8, "Win enemiesBeaten"},
        {"", R"({ "at": [0, 0, 15.5], "radius": 4, "places": 60, "enemies": 30 })",
         "+0.5 aim 0 7\n+2 aim 0 14\n", 2, "Fail outnumbered"},
        {"", R"({ "at": [0, 0, 15.5], "radius": 4, "places": 60, "boss": { "hp": 50 } })",
         "+0.5 aim 0 7\n+2 aim 0 14\n", 2, "Fail boss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Game g(level(c.second, "", c.finish), c.crowd);
        const auto report = g.play(c.script, 40);
        EXPECT_EQ(Game::outcome(report), c.outcome) << report.dump(1);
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
    EXPECT_EQ(Game::outcome(report), "Fail fallen") << report.dump(1);
    EXPECT_EQ(report["crowd"]["active"], 0);
}

}  // namespace

namespace {

// How an authored motion plays out: the range one coordinate of an object covers and how long the
// object takes to come back to the top of that range.
struct Motion {
    // The limits start inside out, so the first sample sets both. If the object is never found
    // they stay that way and the caller's range checks fail.
    float low = 1e9f, high = -1e9f;
    double period = 0;
};

// Plays the level with one member and no aim, samples `value` after each frame, then takes the
// range first and the period second, since the period is measured against the top of the range.
Motion watch(const std::string& levelText, const std::string& objectName,
             const std::function<float(const SceneObject&)>& value) {
    Game g(levelText, 1);
    g.run.playScript(sl::parseScript("0.5 tap start\n", "motion.txt"), "motion.txt");
    std::vector<std::pair<double, float>> samples;
    // This is 24 s at 60 frames a second. The longest period tested is 8 s, so at least two
    // arrivals at the top fit in, which the period needs.
    for (int i = 0; i < 60 * 24; ++i) {
        g.run.frame();
        const SceneObject* o = g.run.scene().findObject(objectName);
        // A frame without the object is skipped, but `i` still counts it, so the times of later
        // samples stay right.
        if (!o) continue;
        samples.push_back({i / 60.0, value(*o)});
    }
    Motion m;
    // The first second is the start's own: the motions start with the level.
    for (const auto& [t, v] : samples)
        if (t > 1.0) m.low = std::min(m.low, v), m.high = std::max(m.high, v);
    std::vector<double> arrivals;
    // Starting as if at the top keeps an object that begins there from counting as an arrival.
    bool atTop = true;
    for (const auto& [t, v] : samples) {
        // The small margin takes in the whole rest at the top, and only the step from below to
        // inside it counts, so a rest of many frames gives one arrival.
        const bool top = v > m.high - 0.02f;
        if (top && !atTop && t > 1.0) arrivals.push_back(t);
        atTop = top;
    }
    // With fewer than two arrivals the period stays 0, which fails the caller's check.
    if (arrivals.size() >= 2) m.period = arrivals.back() - arrivals[arrivals.size() - 2];
    return m;
}

std::string motionLevel(const std::string& doors, const std::string& obstacles) {
    return R"({ "name": "Motion", "stones": [ { "at": [0, 0, 0], "radius": 2.2 }, { "at": [0, 0, 7] } ],
        "doors": [)" +
           doors + R"(], "obstacles": [)" + obstacles + R"(],
        "finish": { "at": [0, 0, 15], "boss": { "hp": 3 } } })";
}

// Turn about the forward axis in degrees, 0 to 180.
float turn(const SceneObject& o) {
    const glm::quat q = o.localRotation();
    // A quaternion holds half the angle, hence the doubling: for 90 degrees z and w are equal, the
    // arc tangent gives 45 and the result is 90. The absolute values drop the direction, so a turn
    // of -30 reads as 30, and make q and -q, which are the same rotation, read alike.
    return glm::degrees(2.0f * std::atan2(std::abs(q.z), std::abs(q.w)));
}

// The travel is counted to each side of the door's place at x 0, so 1.5 covers -1.5 to 1.5. The
// periods follow from the fields: 2 x (1 + 0) = 2 and 2 x (3 + 1) = 8. Setting `right` must change
// neither range nor period.
TEST(World, AMovingDoorSlidesAsItsFieldsSay) {
    struct Case {
        const char* fields;
        float travel;
        double period;  // two slides and two rests
    };
    for (Case c : {Case{"", 3, 5}, Case{R"(, "travel": 1.5, "slideTime": 1, "pause": 0)", 1.5f, 2},
                   Case{R"(, "slideTime": 3, "pause": 1, "right": true)", 3, 8}}) {
        const auto m =
            watch(motionLevel(std::string(R"({ "at": [0, 1.5, 3.5], "op": "+", "value": 1, "moving": true)") +
                                  c.fields + " }",
                              ""),
                  "Door", [](const SceneObject& o) { return o.position().x; });
        EXPECT_NEAR(m.high, c.travel, 0.01) << c.fields;
        EXPECT_NEAR(m.low, -c.travel, 0.01) << c.fields;
        EXPECT_NEAR(m.period, c.period, 0.05) << c.fields;
    }
}

// A lift uses one move time both ways, so 2 x (1 + 0.5) = 3, while a swing has a time for each
// way, so 1 + 2 with no pause is also 3. Cases without these fields pin the defaults.
TEST(World, ALiftAndASwingMoveAsTheirFieldsSay) {
    struct Case {
        const char* obstacle;
        const char* name;
        float low, high;
        double period;  // both moves and both rests
    };
    for (
        Case c :
        {Case{R"({ "kind": "lift", "at": [0, 1.5, 3.5] })", "Lift", 0.7f, 2.8f, 6},
         Case{
             R"({ "kind": "lift", "at": [0, 1.5, 3.5], "low": 0.2, "high": 4, "moveTime": 1, "pause": 0.5 })",
             "Lift", 0.2f, 4, 3},
         Case{R"({ "kind": "swing", "at": [0, 2, 3.5] })", "Swing", 0, 90, 6.5},
         Case{
             R"({ "kind": "swing", "at": [0, 2, 3.5], "angle": 45, "strikeTime": 1, "returnTime": 2, "pause": 0 })",
             "Swing", 0, 45, 3}}) {
        // The name decides the unit: height for a lift, degrees of turn for a swing.
        const bool lift = std::string(c.name) == "Lift";
        const auto m = watch(motionLevel("", c.obstacle), c.name,
                             [lift](const SceneObject& o) { return lift ? o.position().y : turn(o); });
        // A swing's low end gets only an upper limit below, because `turn` gives no negative
        // values and an overshoot past 0 reads as a small positive angle.
        EXPECT_NEAR(m.high, c.high, 0.05) << c.obstacle;
        // The swing's strike settles with a spring, so it may overshoot past 0.
        if (lift)
            EXPECT_NEAR(m.low, c.low, 0.01) << c.obstacle;
        else
            EXPECT_LT(m.low, 1.0f) << c.obstacle;
        EXPECT_NEAR(m.period, c.period, 0.05) << c.obstacle;
    }
}

}  // namespace
