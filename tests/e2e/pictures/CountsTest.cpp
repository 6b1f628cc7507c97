// The counts the player reads: the crowd's size over the crowd, as doors change it; the boss's
// hit points beside its bar; the enemies left of an enemy crowd over them.
#include "GamePicture.h"

#include <cmath>

#include "crowd/CrowdRoster.h"
#include "platform/ui/TextLabel.h"
#include "world/Boss.h"
#include "world/FinishPlatform.h"

using namespace pictures;

namespace {

int activeMembers(Game& g) {
    int n = 0;
    for (const auto& m : g.object("Crowd").find<sl::CrowdRoster>()->members) n += m && m->active() ? 1 : 0;
    return n;
}

std::string labelText(Game& g, const char* name) {
    return g.object(name).find<sl::TextLabel>()->text();
}

TEST(Counts, TheCrowdsSizeFollowsItAndTheBossShowsItsHitPointsBesideItsBar) {
    Game g(540, 960);
    g.play("0.2 tap start\n0.5 aim 0 7\n+2 aim 1.5 14\n+2 aim -1 21\n+2 aim 0 29.5\n");
    g.until(0.4);
    EXPECT_EQ(labelText(g, "CrowdCount"), "1");
    // Through the +4 door onto the second stone.
    g.until(2.6);
    ASSERT_EQ(activeMembers(g), 5);
    EXPECT_EQ(labelText(g, "CrowdCount"), "5");
    g.render("crowd-count");
    const sl::Box2 label = g.labelBox(g.object("CrowdCount"));
    glm::vec3 centre(0.0f);
    for (const auto& m : g.object("Crowd").find<sl::CrowdRoster>()->members)
        if (m && m->active()) centre += m->position() / 5.0f;
    const glm::vec3 crowd = g.project(centre);
    EXPECT_GT(label.min.y, crowd.y) << "the count stands over the crowd";
    EXPECT_NEAR(label.center().x, crowd.x, 40.0f);

    // On the finish, fighting the boss: its hit points stand beside its bar.
    sl::FinishPlatform* finish = g.object("LevelParent").findBelow<sl::FinishPlatform>();
    ASSERT_TRUE(g.until(14, [&] {
        const sl::SceneObject* boss = finish->boss().get();
        return boss && boss->find<sl::Boss>()->hp < boss->find<sl::Boss>()->maxHp;
    })) << "the boss was never hit";
    const sl::Boss& boss = *finish->boss()->find<sl::Boss>();
    g.until(g.time() + 0.05);
    if (boss.hp > 0) {
        EXPECT_EQ(labelText(g, "DefenderCount"), std::to_string(static_cast<int>(std::ceil(boss.hp))));
        g.render("boss-fight");
        const sl::Box2 hp = g.labelBox(g.object("DefenderCount"));
        const glm::vec3 bar = g.project(finish->boss()->findChild("HealthBar")->position());
        EXPECT_GT(hp.min.x, bar.x) << "right of the bar's middle";
        EXPECT_LT(std::abs(hp.center().y - bar.y), 25.0f) << "level with the bar";
    }
    ASSERT_TRUE(g.until(20, [&] { return g.run.eventCount("Win") > 0; }));
    g.until(g.time() + 0.1);
    EXPECT_EQ(labelText(g, "DefenderCount"), "") << "a beaten boss has nothing left to show";
}

TEST(Counts, AnEnemyCrowdAtTheFinishShowsHowManyAreLeft) {
    Game g(540, 960, Game::atLevel(3));
    g.until(1.0);
    EXPECT_EQ(labelText(g, "DefenderCount"), "1");
}

}  // namespace
