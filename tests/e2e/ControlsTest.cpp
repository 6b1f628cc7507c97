// The controls do what they show, through whole-game runs (script in, report out): a release is
// cancelled only where it happens next to the crowd, a tap that never became a drag does nothing
// to the crowd whatever the frame timing, and a marker pulled back off the finish is over what is
// under it. While the player drags, the aim's look tells which of these a release would be.
#include <gtest/gtest.h>

#include "app/CurrentCrowd.h"
#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "crowd/AimVerdict.h"
#include "framework/NameCode.h"
#include "levels/LevelCheck.h"
#include "levels/LevelLoader.h"
#include "platform/core/Scene.h"

using namespace sl;

namespace {

struct Play {
    sl::GameRun run;
    // The shipped levels, from the save's level on.
    explicit Play(int levelNum) : run(shipped(levelNum)) {}
    Play(const std::string& levelText, int crowd) : run(made(levelText, crowd)) {}

    static sl::GameRunSettings shipped(int levelNum) {
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        s.prefs->setInt(NameCode::LevelNum, levelNum);
        for (const LevelDefinition& def : loadLevels(STONELEAP_LEVELS_DIR))
            s.levels.push_back(buildLevelTemplate(def));
        return s;
    }
    static sl::GameRunSettings made(const std::string& levelText, int crowd) {
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        s.prefs->setInt(NameCode::initPeopleNum, crowd);
        s.levels = {buildLevelTemplate(parseLevel(levelText, "controls.json"))};
        return s;
    }
    void script(const std::string& text) {
        run.playScript(sl::parseScript(text, "controls.txt"), "controls.txt");
    }
    nlohmann::ordered_json until(double seconds) {
        run.runUntil(seconds);
        return run.report();
    }
    AimVerdict verdict() const {
        CrowdController* crowd = currentCrowd();
        const auto* look = crowd ? crowd->owner().find<AimVerdictLook>() : nullptr;
        return look ? look->verdict() : AimVerdict::Resting;
    }
    static int sounds(const nlohmann::ordered_json& report, const std::string& name) {
        int n = 0;
        for (const auto& s : report["sounds"]) n += s["name"] == name ? 1 : 0;
        return n;
    }
    static bool failed(const nlohmann::ordered_json& report) {
        for (const auto& e : report["events"])
            if (e["name"] == "Fail") return true;
        return false;
    }
};

// A newcomer's first drag: back towards the crowd first, then forward through the first level's +4
// door onto the second stone.
constexpr const char* kPullBackFirst =
    "0.5 tap start\n2.0 press 270 260\n+0.05 move 270 210\n+0.05 move 270 160\n+0.05 move 270 220\n"
    "+0.05 move 270 280\n+0.05 move 270 340\n+0.05 move 270 380\n+0.05 move 270 420\n"
    "+0.3 release 270 420\n";

TEST(Controls, ADragThatFirstPullsBackStillJumpsWhereItIsReleased) {
    Play r(1);
    r.script(kPullBackFirst);
    r.until(2.12);
    EXPECT_EQ(r.verdict(), AimVerdict::Cancel)
        << "next to the crowd, the aim shows that a release would do nothing";
    r.until(2.45);
    EXPECT_EQ(r.verdict(), AimVerdict::Lands);
    const auto report = r.until(6);
    EXPECT_EQ(Play::sounds(report, "jump"), 1) << report.dump(1);
    EXPECT_EQ(report["crowd"]["active"], 5) << "through the +4 door";
    EXPECT_FALSE(Play::failed(report));
}

TEST(Controls, AReleaseBackNextToTheCrowdIsCancelledWhereverTheDragWent) {
    Play r(1);
    // Out over the second stone, then back to the crowd, released there.
    r.script(
        "0.5 tap start\n2.0 press 270 260\n+0.05 move 270 340\n+0.05 move 270 420\n"
        "+0.05 move 270 300\n+0.05 move 270 170\n+0.3 release 270 170\n");
    r.until(2.3);
    EXPECT_EQ(r.verdict(), AimVerdict::Cancel);
    const auto report = r.until(5);
    EXPECT_EQ(Play::sounds(report, "jump"), 0) << report.dump(1);
    EXPECT_EQ(report["crowdState"], "Prepare");
    EXPECT_EQ(report["crowd"]["active"], 1);
}

TEST(Controls, ATapThatIsNoDragDoesNothingToTheCrowdWhateverTheFrames) {
    struct Case {
        const char* about;
        const char* tap;
    };
    // Browsers hand over a frame's touches at once: press and release can share a frame, or even a
    // physics step.
    for (const Case& c : {Case{"press and release in one frame", "2.0 press 270 640\n+0 release 270 640\n"},
                          Case{"in the next frame", "2.0 press 270 640\n+0.017 release 270 640\n"},
                          Case{"a short hold", "2.0 press 270 640\n+0.3 release 270 640\n"},
                          Case{"with a wobble of a few pixels",
                               "2.0 press 270 640\n+0.05 move 273 643\n"
                               "+0.05 release 274 642\n"}}) {
        SCOPED_TRACE(c.about);
        Play r(1);
        r.script(std::string("0.5 tap start\n") + c.tap);
        const auto report = r.until(5);
        EXPECT_FALSE(Play::failed(report)) << report.dump(1);
        EXPECT_EQ(Play::sounds(report, "jump"), 0);
        EXPECT_EQ(report["crowdState"], "Prepare");
        // And aiming still works afterwards.
        r.script("5.5 aim 0 7\n");
        const auto after = r.until(9);
        EXPECT_EQ(Play::sounds(after, "jump"), 1) << after.dump(1);
        EXPECT_FALSE(Play::failed(after));
    }
}

TEST(Controls, ATapNeverReJumpsTheCrowdOntoItsOwnStone) {
    // On a recruit stone a re-jump would drop members: its first places stay kept for recruits who
    // have left.
    Play recruits(R"({"name":"RecTap","stones":[{"at":[0,0,0],"radius":2.6,"places":30},
        {"at":[0,0,7],"radius":2.6,"places":24,"recruits":6},{"at":[0,0,14],"radius":3,"places":40}],
        "finish":{"at":[0,0,23],"radius":3,"places":80,"boss":{"hp":500}}})",
                  18);
    recruits.script("0.5 tap start\n1.5 aim 0 7\n");
    const int before = recruits.until(8)["crowd"]["active"];
    EXPECT_EQ(before, 24) << "18 and the 6 recruits";
    recruits.script("8 press 270 200\n8.05 release 270 200\n");
    const auto report = recruits.until(11);
    EXPECT_EQ(report["crowd"]["active"], before) << report.dump(1);
    EXPECT_EQ(Play::sounds(report, "jump"), 1);

    // On a stone smaller than the marker's resting distance a re-jump would drown the crowd.
    Play small(R"({"name":"SmallStart","stones":[{"at":[0,0,0],"radius":1.5,"places":8},
        {"at":[0,0,6],"radius":2,"places":10}],"finish":{"at":[0,0,14],"radius":3,"places":40,"boss":{"hp":50}}})",
               3);
    small.script("0.5 tap start\n2 press 270 300\n2.1 release 270 300\n");
    const auto smallReport = small.until(5);
    EXPECT_FALSE(Play::failed(smallReport)) << smallReport.dump(1);
    EXPECT_EQ(smallReport["crowd"]["active"], 3);
}

TEST(Controls, PullingTheMarkerBackOffTheFinishPutsItOverTheWaterAgain) {
    Play r(R"({"name":"EndThenWater","stones":[{"at":[0,0,0],"radius":2,"places":10}],
        "finish":{"at":[0,0,8],"radius":3,"places":40,"boss":{"hp":50}}})",
           3);
    r.script("0.5 tap start\n2.0 press 270 100\n2.1 move 270 600\n2.3 move 270 300\n2.4 release 270 300\n");
    r.until(2.2);
    EXPECT_EQ(r.verdict(), AimVerdict::Lands) << "over the finish";
    r.until(2.35);
    EXPECT_EQ(r.verdict(), AimVerdict::Water) << "back over the water";
    const auto report = r.until(5);
    ASSERT_TRUE(Play::failed(report)) << report.dump(1);
    EXPECT_EQ(report["events"].back()["reason"], "water");
}

}  // namespace
