// Aiming as the player sees it: before the release the arc and its marker tell, by shape and by
// colour, whether the jump lands on a stone, ends in the water, or would not happen at all.
#include "GamePicture.h"

#include "crowd/AimMarker.h"
#include "crowd/AimVerdict.h"
#include "presentation/GameCursor.h"
#include "presentation/UICompatibility.h"

using namespace pictures;

namespace {

struct Shown {
    int lands = 0, water = 0, cancel = 0;
};

// Pixels around the marker close to each of the aim's colours.
Shown markerColours(Game& g, const char* name) {
    const sl::Picture p = g.render(name);
    const auto& look = *g.object("CrowdCtrl").find<sl::AimVerdictLook>();
    const glm::vec3 at = g.project(g.object("AimMarker").position());
    Shown n;
    for (int y = static_cast<int>(at.y) - 12; y <= static_cast<int>(at.y) + 12; ++y)
        for (int x = static_cast<int>(at.x) - 25; x <= static_cast<int>(at.x) + 25; ++x) {
            if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
            const glm::vec3 c = rgb(p, x, y);
            n.lands += glm::distance(c, look.landsColour) < 0.15f ? 1 : 0;
            n.water += glm::distance(c, look.waterColour) < 0.15f ? 1 : 0;
            n.cancel += glm::distance(c, look.cancelColour) < 0.08f ? 1 : 0;
        }
    return n;
}

TEST(Aim, TheMarkerShowsALandingOverAStoneAWaterJumpOverTheWaterAndACancelNextToTheCrowd) {
    Game g(540, 960);
    // A press alone is no jump yet; a drag forward takes the marker over the next stone, one to
    // the right over the water.
    g.play("0.2 tap start\n1.0 press 270 300\n1.1 move 270 612\n2.0 move 470 612\n");
    g.until(1.05);
    const auto atPress = markerColours(g, "aim-press");
    EXPECT_GT(atPress.cancel, 40) << "a grey cross: releasing now does nothing";
    EXPECT_EQ(atPress.lands + atPress.water, 0);
    g.until(1.5);
    ASSERT_TRUE(g.object("AimMarker").find<sl::AimMarker>()->onLand);
    const auto onStone = markerColours(g, "aim-stone");
    EXPECT_GT(onStone.lands, 40);
    EXPECT_EQ(onStone.water, 0);
    g.until(2.5);
    ASSERT_FALSE(g.object("AimMarker").find<sl::AimMarker>()->onLand) << "the drag did not reach the water";
    const auto onWater = markerColours(g, "aim-water");
    EXPECT_GT(onWater.water, 40);
    EXPECT_EQ(onWater.lands, 0);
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
