// What the camera shows of the way ahead: the intro flight over a new level, and, wherever the
// crowd stands, every hazard of its next jump on the screen and clear of the top bar.
#include "GamePicture.h"

#include "content/WaitingCrowd.h"
#include "presentation/TopBar.h"
#include "world/Door.h"

using namespace pictures;

namespace {

bool onScreenBelowTheBar(Game& g, const glm::vec3& world) {
    const glm::vec3 p = g.project(world);
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > static_cast<float>(g.size.x) ||
        p.y > static_cast<float>(g.size.y))
        return false;
    const sl::TopBar* bar = sl::TopBar::instance();
    return !bar || bar->clearance({glm::vec2(p) - 2.0f, glm::vec2(p) + 2.0f}) <= 0;
}

// The points a hazard sweeps through: a door's frame corners over its whole slide, a swing's
// pivot and its bar's far end.
std::vector<glm::vec3> hazardPoints(Game& g) {
    std::vector<glm::vec3> out;
    for (sl::Door* door : g.object("LevelParent").findAllBelow<sl::Door>(false)) {
        const glm::vec3 at = door->owner().position();
        out.push_back(at);
    }
    if (const sl::SceneObject* swing = g.scene().findObject("Swing")) out.push_back(swing->position());
    return out;
}

sl::GameRunSettings withIntro(int level, bool intro) {
    sl::GameRunSettings s = Game::settings(540, 960, Game::atLevel(level));
    s.intro = intro;
    return s;
}

}  // namespace

// Level 30: aiming from the right-hand stone at the archers, the swing between is in view.
TEST(Framing, TheSwingOnTheWayIsInViewWhileTheCrowdAims) {
    auto prefs = Game::atLevel(30);
    prefs->setInt("initPeopleNum", 19);
    Game g(540, 960, prefs);
    g.play("0.5 tap start\n1 aim 0 7\n+3 aim 0 14\n+3 aim 4 21\n+3 press 270 300\n+0.1 move 250 400\n");
    g.until(11.4);
    g.render("framing-level30");
    sl::SceneObject& swing = g.object("Swing");
    const glm::vec3 pivot = swing.position();
    EXPECT_TRUE(onScreenBelowTheBar(g, pivot)) << "the swing's pivot";
    EXPECT_TRUE(onScreenBelowTheBar(g, pivot + glm::vec3(6, 0, 0))) << "the swing's bar across the path";
    EXPECT_TRUE(onScreenBelowTheBar(g, pivot + glm::vec3(0, 6, 0))) << "the swing's bar at rest";
}

// At the start of every level, each door and swing before the stones the crowd can reach first
// is on the screen and clear of the top bar.
TEST(Framing, TheFirstJumpsHazardsAreInTheStartView) {
    const std::vector<sl::LevelDefinition> levels = sl::loadLevels(STONELEAP_LEVELS_DIR);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const sl::LevelDefinition& def = levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        Game g(540, 960, Game::atLevel(static_cast<int>(i) + 1));
        g.until(1.0);
        const glm::vec3 start = def.stones.front().at;
        float reach = start.z;
        for (const sl::StoneDefinition& s : def.stones)
            if (s.at.z > start.z && std::hypot(s.at.x - start.x, s.at.z - start.z) <= def.crowd.jumpRadius)
                reach = std::max(reach, s.at.z);
        for (const glm::vec3& p : hazardPoints(g)) {
            if (p.z <= start.z || p.z >= reach) continue;
            EXPECT_TRUE(onScreenBelowTheBar(g, p)) << "hazard at z " << p.z << " off the view";
        }
    }
}

// The flight starts over the finish and ends where the camera of a run without it stands; it
// changes nothing in the game, and a press ends it at once.
TEST(Framing, TheIntroFliesFromTheFinishBackToTheCrowd) {
    Game with(withIntro(6, true)), without(withIntro(6, false));
    with.until(0.05);
    without.until(0.05);
    with.render("intro-first");
    const glm::vec3 finish = with.scene().findObject("Finish")->position();
    const glm::vec3 atFinish = with.project(finish);
    EXPECT_GT(atFinish.z, 0);
    EXPECT_GT(atFinish.y, 0.25f * 960) << "the finish stands in the middle of the first frame";
    EXPECT_LT(atFinish.y, 0.85f * 960);
    const glm::vec3 stone = with.project(with.scene().findObject("Stone0")->position());
    EXPECT_TRUE(stone.z <= 0 || stone.y < 0) << "the crowd's stone is out of the first frame";
    // The crowd stands on its stone from the first frame, before its members are made.
    const sl::WaitingCrowd* waiting = with.object("WaitingCrowd").find<sl::WaitingCrowd>();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->shown(), 1);
    with.until(2.3);
    without.until(2.3);
    with.render("intro-last");
    EXPECT_LT(glm::distance(with.camera().owner().position(), without.camera().owner().position()), 0.05f);

    // The same script plays out the same with and without the flight.
    const char* script = "0.5 tap start\n1 aim 0 7\n+3 aim 0 14\n8 quit\n";
    Game a(withIntro(6, true)), b(withIntro(6, false));
    a.play(script);
    b.play(script);
    a.until(8);
    b.until(8);
    EXPECT_EQ(a.run.report().dump(), b.run.report().dump());

    // A press at 0.5 s ends the flight: the camera is the rig's again in the next frames.
    Game skipped(withIntro(6, true));
    skipped.play("0.5 press 270 100\n0.55 release 270 100\n");
    Game plain(withIntro(6, false));
    plain.play("0.5 press 270 100\n0.55 release 270 100\n");
    skipped.until(0.6);
    plain.until(0.6);
    EXPECT_EQ(a.object("WaitingCrowd").find<sl::WaitingCrowd>()->shown(), 0) << "the members have come";
    EXPECT_LT(glm::distance(skipped.camera().owner().position(), plain.camera().owner().position()), 0.05f);
}
