// Aiming as the player sees it: before the release the arc and its marker tell by their colour
// whether the jump lands on a stone or ends in the water.
#include "GamePicture.h"

#include "crowd/AimMarker.h"
#include "presentation/GameCursor.h"
#include "presentation/UICompatibility.h"

using namespace pictures;

namespace {

// Pixels around the marker that are clearly green, and clearly red.
std::pair<int, int> markerColours(Game& g, const char* name) {
    const sl::Picture p = g.render(name);
    const glm::vec3 at = g.project(g.object("AimMarker").position());
    int green = 0, red = 0;
    for (int y = static_cast<int>(at.y) - 12; y <= static_cast<int>(at.y) + 12; ++y)
        for (int x = static_cast<int>(at.x) - 25; x <= static_cast<int>(at.x) + 25; ++x) {
            if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
            const glm::vec3 c = rgb(p, x, y);
            green += c.g > 0.7f && c.r < 0.6f && c.b < 0.6f ? 1 : 0;
            red += c.r > 0.75f && c.g < 0.45f && c.b < 0.45f ? 1 : 0;
        }
    return {green, red};
}

TEST(Aim, TheMarkerIsGreenOverAStoneAndRedOverTheWater) {
    Game g(540, 960);
    // Press and hold: the marker starts over the crowd's own stone, then a drag to the right takes
    // it over the water.
    g.play("0.2 tap start\n1.0 press 270 300\n1.1 move 275 310\n2.0 move 420 330\n");
    g.until(1.5);
    ASSERT_TRUE(g.object("AimMarker").find<sl::AimMarker>()->onLand);
    const auto [greenOnStone, redOnStone] = markerColours(g, "aim-stone");
    EXPECT_GT(greenOnStone, 40);
    EXPECT_EQ(redOnStone, 0);
    g.until(2.5);
    ASSERT_FALSE(g.object("AimMarker").find<sl::AimMarker>()->onLand) << "the drag did not reach the water";
    const auto [greenOnWater, redOnWater] = markerColours(g, "aim-water");
    EXPECT_GT(redOnWater, 40);
    EXPECT_EQ(greenOnWater, 0);
}

}  // namespace

namespace {

TEST(UICompatibility, SwitchesWhetherAPressOnTheScreenUIIsKeptFromTheGame) {
    Game g(540, 960);
    // The start view: its hint takes a press anywhere.
    g.play("1.0 press 270 700\n1.2 release 270 700\n1.5 press 270 700\n");
    auto& ui = g.scene().service<sl::UIService>();
    g.until(1.1);
    EXPECT_TRUE(ui.pressOverUI());
    g.object("UIRoot").add<sl::UICompatibility>().setCompatibility(false);
    EXPECT_FALSE(ui.uiCompatibility());
    g.until(1.6);
    EXPECT_FALSE(ui.pressOverUI()) << "with compatibility off gestures start over the UI too";
}

TEST(Pointer, TheGamesPointingHandIsHandedToTheWindowOnTheFirstFrame) {
    Game g(540, 960);
    std::vector<sl::CursorPicture> shown;
    sl::GameCursor::setApplyCursor([&shown](const sl::CursorPicture& p) { shown.push_back(p); });
    g.until(0.5);
    sl::GameCursor::setApplyCursor(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].width, 48);
    EXPECT_EQ(shown[0].hotSpot, glm::ivec2(23, 1)) << "the finger tip points";
    int opaque = 0;
    for (std::size_t i = 3; i < shown[0].rgba.size(); i += 4) opaque += shown[0].rgba[i] > 200 ? 1 : 0;
    EXPECT_GT(opaque, 200);
}

}  // namespace
