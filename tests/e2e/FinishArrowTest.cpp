// The arrow to the finish: on the screen's border while the finish of the level being played is
// out of view, pointing at it; hidden while the finish shows, and before the level starts.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "levels/LevelLoader.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIRect.h"

using namespace sl;

namespace {

// Stones every 8 units, zigzagging, and the finish 8 past the last.
LevelDefinition chainTo(int stones) {
    std::string text = R"({ "name": "Chain", "crowd": { "jumpRadius": 9 }, "stones": [)";
    for (int i = 0; i < stones; ++i)
        text += (i ? ", " : "") + std::string(R"({ "at": [)") +
                (i == 0  ? "0"
                 : i % 2 ? "2"
                         : "-2") +
                ", 0, " + std::to_string(8 * i) + R"(], "radius": 2.2, "places": 12 })";
    text += R"(], "finish": { "at": [0, 0, )" + std::to_string(8 * stones) +
            R"(], "radius": 5, "places": 40, "boss": { "hp": 3 } } })";
    return parseLevel(text, "chain.json");
}

struct Game {
    sl::GameRun run;
    explicit Game(const LevelDefinition& level) : run(settings(level)) {}
    static sl::GameRunSettings settings(const LevelDefinition& level) {
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        s.levels = {buildLevelTemplate(level)};
        return s;
    }
    SceneObject& pointer() { return *run.scene().findObject("FinishArrow"); }
    bool shown() { return pointer().child(0).ownActive(); }
};

TEST(FinishArrow, PointsUpFromTheTopBorderAtAFinishBeyondTheViewOnceTheLevelIsPlayed) {
    Game g(chainTo(10));
    g.run.runUntil(1);
    EXPECT_FALSE(g.shown()) << "before the start";
    g.run.playScript(sl::parseScript("1.2 tap start\n", "test.txt"), "test.txt");
    g.run.runUntil(2);
    ASSERT_TRUE(g.shown());
    // On the top border, kept below the level pill and the coin counter, near the middle.
    const glm::vec2 at = g.pointer().find<UIRect>()->anchoredPosition();
    EXPECT_NEAR(at.y, 1920 / 2 - 250, 1.0f);
    EXPECT_LT(std::abs(at.x), 200.0f);
    // The arrow's down axis is turned to point up the screen.
    const glm::vec3 down = g.pointer().rotation() * glm::vec3(0, -1, 0);
    EXPECT_GT(down.y, 0.95f);
}

TEST(FinishArrow, StaysHiddenWhileTheFinishIsInView) {
    Game g(chainTo(2));
    g.run.playScript(sl::parseScript("0.5 tap start\n", "test.txt"), "test.txt");
    for (int frame = 0; frame < 120; ++frame) {
        g.run.frame();
        ASSERT_FALSE(g.shown()) << "frame " << frame;
    }
}

}  // namespace
