// Rectangle layout: anchors, pivot, size and scale against the canvas at two screen sizes, nested
// rectangles, and how the anchored position survives screen changes, moves and new parents.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/UILayout.h"

using namespace sl;
using namespace sl::test;

namespace {

void expectBox(const Box2& actual, const Box2& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3) << what;
}

TEST(CanvasTest, ScalesByTheSmallerRatioAndCoversTheScreen) {
    struct Case {
        glm::vec2 screen;
        float scale;
        glm::vec2 size;
    } cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{540, 960}, 0.5f, {1080, 1920}},
        {{540, 1200}, 0.5f, {1080, 2400}},           // taller than the reference: more room up and down
        {{1920, 1080}, 0.5625f, {3413.333f, 1920}},  // landscape: more room sideways
    };
    for (const Case& c : cases) {
        Scene scene;
        auto& canvas = scene.createObject("Canvas").add<Canvas>();
        canvas.fitTo(c.screen);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas.size().x, c.size.x, 1e-2);
        EXPECT_NEAR(canvas.size().y, c.size.y, 1e-2);
        EXPECT_EQ(canvas.owner().position(), glm::vec3(c.screen * 0.5f, 0.0f));
    }
}

class UILayoutTest : public UIFixture {};

TEST_F(UILayoutTest, CanvasesInDrawOrderFollowActivationSortOrderAndHierarchyNotJoiningOrder) {
    auto names = [this] {
        std::vector<std::string> out;
        for (const Canvas* c : canvasesInDrawOrder(scene)) out.push_back(c->owner().name());
        return out;
    };
    SceneObject& holder = scene.createObject("Holder");
    SceneObject& late = scene.createObject("Late");
    late.add<Canvas>();
    SceneObject& nested = holder.createChild("Nested");  // joins last, sits before "Late"
    nested.add<Canvas>();
    SceneObject& top = scene.createObject("Top");
    top.add<Canvas>().setSortOrder(5);
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Nested", "Late", "Top"}));

    holder.setOwnActive(false);
    late.find<Canvas>()->setEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Top"}));

    holder.setOwnActive(true);
    late.find<Canvas>()->setEnabled(true);
    late.setParent(&holder);  // now below "Holder", after "Nested"
    top.destroy();            // gone at once for the UI, though destroyed at the end of the frame
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Nested", "Late"}));
    frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Nested", "Late"}));
    canvas.destroy();
    frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"Nested", "Late"}));
}

TEST_F(UILayoutTest, RectanglesFollowAnchorsPivotSizeAndScaleAtTwoScreenSizes) {
    SceneObject& centred =
        rect(canvas, "centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    SceneObject& topLeft = rect(canvas, "topLeft", {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {20, -30}});
    SceneObject& stretched = rect(canvas, "stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}});
    SceneObject& bottomBar = rect(canvas, "bottomBar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 50}});
    SceneObject& rightScaled =
        rect(canvas, "rightScaled", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {100, 100}, {-10, 0}});
    rightScaled.setLocalScale({2, 2, 1});
    // Nested in topLeft: one stretched inside it with a margin, one hung on its bottom-right corner.
    SceneObject& inset = rect(topLeft, "inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}});
    SceneObject& corner = rect(topLeft, "corner", {{1, 0}, {1, 0}, {0, 0}, {50, 50}, {0, 0}});

    struct Case {
        SceneObject* object;
        Box2 at1080x1920;
        Box2 at540x1200;  // scale 0.5, canvas 1080 x 2400
    } cases[] = {
        {&centred, {{440, 910}, {640, 1010}}, {{220, 575}, {320, 625}}},
        {&topLeft, {{20, 1790}, {220, 1890}}, {{10, 1135}, {110, 1185}}},
        {&stretched, {{20, 20}, {1060, 1900}}, {{10, 10}, {530, 1190}}},
        {&bottomBar, {{0, 50}, {1080, 200}}, {{0, 25}, {540, 100}}},
        {&rightScaled, {{870, 860}, {1070, 1060}}, {{435, 550}, {535, 650}}},
        {&inset, {{30, 1800}, {210, 1880}}, {{15, 1140}, {105, 1180}}},
        {&corner, {{220, 1790}, {270, 1840}}, {{110, 1135}, {135, 1160}}},
    };
    // There, back and there again: each rectangle keeps its anchored position through the changes.
    for (glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(540, 1200), glm::ivec2(1080, 1920)}) {
        ui.setScreenSize(screen);
        frame();
        for (const Case& c : cases)
            expectBox(ui.screenBox(scene, *c.object), screen.x == 1080 ? c.at1080x1920 : c.at540x1200,
                      c.object->name() + " at " + std::to_string(screen.x));
    }
    EXPECT_EQ(topLeft.find<UIRect>()->anchoredPosition(), glm::vec2(20, -30));
    EXPECT_EQ(stretched.find<UIRect>()->size(), glm::vec2(1040, 1880));
}

TEST_F(UILayoutTest, MovingTheObjectMovesTheRectangleAndItsAnchoredPosition) {
    SceneObject& coin = rect(canvas, "coin");
    frame();
    coin.setPosition({100, 200, 0});  // world positions under a canvas are screen pixels
    EXPECT_EQ(coin.find<UIRect>()->anchoredPosition(), glm::vec2(100 - 540, 200 - 960));
    EXPECT_EQ(ui.screenCenter(scene, coin), glm::vec2(100, 200));

    ui.setScreenSize({540, 1200});
    EXPECT_EQ(ui.screenCenter(scene, coin), glm::vec2(270 - 220, 600 - 380));
}

TEST_F(UILayoutTest, NewParentsKeepTheWorldPoseOrTheAnchoredPositionAsTheMoveDid) {
    SceneObject& panel = rect(canvas, "panel", {{0, 1}, {0, 1}, {0, 1}, {400, 400}, {0, 0}});
    SceneObject& moved = rect(panel, "moved", {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {10, 10}});
    frame();
    const Box2 before = ui.screenBox(scene, moved);
    moved.setParent(&canvas, true);
    expectBox(ui.screenBox(scene, moved), before, "re-parented keeping its world pose");

    // A template builds its rectangle before it has a parent; placed under one, the rectangle keeps
    // the anchored position it was given.
    const Template hud{"Hud", [](SceneObject& root) {
                           auto& r = root.add<UIRect>();
                           r.setAnchors({1, 1}, {1, 1});
                           r.setPivot({1, 1});
                           r.setSizeDelta({100, 40});
                           r.setAnchoredPosition({-10, -10});
                       }};
    SceneObject& instance = scene.instantiate(hud, &canvas);
    expectBox(ui.screenBox(scene, instance), {{970, 1870}, {1070, 1910}}, "template instance");
    EXPECT_EQ(instance.find<UIRect>()->anchoredPosition(), glm::vec2(-10, -10));
}

}  // namespace
