// The play view's top bar and the world's own readings: the level pill and the coin counter at the
// top never cover the boss's health bar or the counts over the fight, nor do those cover each
// other, wherever the camera has gone, in play and on the loss view.
#include "GamePicture.h"

#include "world/FinishPlatform.h"

using namespace pictures;

namespace {

// The boss's bar on the screen: its dark back, 1.7 by 0.26 world units, square to the view.
sl::Box2 barBox(Game& g, const sl::SceneObject& bar) {
    sl::Box2 out{glm::vec2(1e9f), glm::vec2(-1e9f)};
    const glm::vec3 scale = bar.lossyScale();
    for (float x : {-0.85f, 0.85f})
        for (float y : {-0.13f, 0.13f})
            out = grow(out, glm::vec2(g.project(bar.position() + glm::vec3(x * scale.x, y * scale.y, 0))));
    return out;
}

struct Reading {
    std::string name;
    sl::Box2 box;
};

// What the player reads at the top and over the fight at this moment.
std::vector<Reading> readings(Game& g) {
    std::vector<Reading> out;
    auto* ui = g.scene().findService<sl::UIService>();
    for (const char* name : {"LevelLabel", "CoinCounter"})
        if (g.object(name).active()) out.push_back({name, ui->screenBox(g.scene(), g.object(name))});
    const auto* finish = g.object("LevelParent").findBelow<sl::FinishPlatform>();
    const sl::SceneObject* boss = finish ? finish->boss().get() : nullptr;
    if (boss && boss->active())
        if (const sl::SceneObject* bar = boss->findChild("HealthBar");
            bar && g.project(bar->position()).z > 0)
            out.push_back({"the boss's bar", barBox(g, *bar)});
    for (const char* name : {"CrowdCount", "DefenderCount"}) {
        const sl::SceneObject& label = g.object(name);
        if (label.find<sl::TextLabel>()->text().empty() || g.project(label.position()).z <= 0) continue;
        out.push_back({name, g.labelBox(label)});
    }
    return out;
}

struct Route {
    const char* what;
    std::string script;
    double until;  // game seconds
};

class TopBar : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(TopBar, NothingTheTopBarAndTheFightShowCoversAnythingElseAfterASidewaysMove) {
    const std::vector<Route> routes = {
        // Sideways off the first stone into the water: the camera follows, the boss far ahead
        // slides to the top corner and stays there on the loss view.
        {"loss-left", "0.2 tap start\n0.5 aim -4 4\n", 6.0},
        {"loss-right", "0.2 tap start\n0.5 aim 4 4\n", 6.0},
        // Sideways off the second stone.
        {"loss-second-left", "0.2 tap start\n0.5 aim 0 7\n+2 aim -5 10\n", 8.0},
        // The whole first level, side stones included, up to the win.
        {"fight", "0.2 tap start\n0.5 aim 0 7\n+2 aim 1.5 14\n+2 aim -1 21\n+2 aim 0 29.5\n", 14.0},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        Game g(GetParam().x, GetParam().y);
        g.play(route.script);
        int faults = 0;
        double firstFault = -1;
        for (int frame = 0; g.time() < route.until; ++frame) {
            g.run.frame();
            if (frame % 3 != 0) continue;
            const std::vector<Reading> seen = readings(g);
            for (std::size_t i = 0; i < seen.size(); ++i)
                for (std::size_t j = i + 1; j < seen.size(); ++j) {
                    if (!overlap(seen[i].box, seen[j].box)) continue;
                    if (faults++ < 4)
                        ADD_FAILURE()
                            << seen[i].name << " " << describe(seen[i].box) << " covers " << seen[j].name
                            << " " << describe(seen[j].box) << " at " << g.time() << " s";
                    if (firstFault < 0) firstFault = g.time();
                }
        }
        g.render(std::string("top-bar-") + route.what);
        EXPECT_EQ(faults, 0) << "first at " << firstFault << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TopBar, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(960, 540)));

}  // namespace
