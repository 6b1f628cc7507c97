// Hit testing and clicks: topmost first, inactive and non-interactable elements take no click,
// presses on icons go to their button, and a click is a press and release over the same button.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace sl;
using namespace sl::test;

namespace {

// At 1080 x 1920 (scale 1) the canvas centre is (540, 960).
class UIHitTestTest : public UIFixture {
  protected:
    SceneObject& panel = withImage(rect(canvas, "Panel", {.sizeDelta = {600, 600}}));
    SceneObject& play = withButton(rect(panel, "Play", {.sizeDelta = {300, 150}}));
    SceneObject& icon = withImage(rect(play, "Icon", {.sizeDelta = {50, 50}, .position = {-100, 0}}));
    SceneObject& label = withText(rect(play, "Label", {.sizeDelta = {300, 150}}));
    // Later in the hierarchy, so on top of the right end of Play.
    SceneObject& cover = withImage(rect(canvas, "Cover", {.sizeDelta = {100, 100}, .position = {125, 0}}));
    SceneObject& locked = withButton(rect(canvas, "Locked", {.sizeDelta = {200, 100}, .position = {0, 500}}));
    SceneObject& hidden =
        withButton(rect(canvas, "Hidden", {.sizeDelta = {200, 100}, .position = {0, -500}}));
    int plays = 0;
    int lockedClicks = 0;
    int hiddenClicks = 0;

    void SetUp() override {
        locked.find<Button>()->setInteractable(false);
        hidden.setOwnActive(false);
        play.find<Button>()->addClickHandler([this] { ++plays; });
        locked.find<Button>()->addClickHandler([this] { ++lockedClicks; });
        hidden.find<Button>()->addClickHandler([this] { ++hiddenClicks; });
        frame();
    }

    static SceneObject& withImage(SceneObject& o) {
        o.add<Image>();
        return o;
    }
    static SceneObject& withButton(SceneObject& o) {
        o.add<Image>();
        o.add<Button>();
        return o;
    }
    static SceneObject& withText(SceneObject& o) {
        o.add<Text>().setText("PLAY");
        return o;
    }
};

TEST_F(UIHitTestTest, TheTopmostTargetTakesThePressAndItsNearestButtonTheClick) {
    struct Case {
        glm::vec2 at;
        const char* target;  // null: over no pointer target
        const char* button;
        bool clickable;
    } cases[] = {
        {{540, 960}, "Play", "Play", true},        // the label on top is no pointer target
        {{440, 960}, "Icon", "Play", true},        // an icon presses the button it sits on
        {{665, 960}, "Cover", nullptr, false},     // covered: the later sibling is on top
        {{540, 1200}, "Panel", nullptr, false},    // the panel background takes it, no button
        {{540, 1460}, "Locked", "Locked", false},  // not interactable: over the UI, no click
        {{540, 460}, nullptr, nullptr, false},     // the inactive button is not there
        {{100, 100}, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        const UIHit hit = ui.hitTest(scene, c.at);
        const std::string where = std::to_string(c.at.x) + "," + std::to_string(c.at.y);
        EXPECT_EQ(hit.target ? hit.target->name() : "-", c.target ? c.target : "-") << where;
        EXPECT_EQ(hit.button ? hit.button->owner().name() : "-", c.button ? c.button : "-") << where;
        EXPECT_EQ(hit.clickable(), c.clickable) << where;
    }
}

TEST_F(UIHitTestTest, FoldedAndNonTargetElementsLetThePressThrough) {
    play.setLocalScale({0, 0, 0});  // a folded menu entry is still active, but covers nothing
    EXPECT_EQ(ui.hitTest(scene, {540, 960}).target, &panel);
    panel.find<Image>()->setPointerTarget(false);
    EXPECT_EQ(ui.hitTest(scene, {540, 960}).target, nullptr);
}

TEST_F(UIHitTestTest, AClickIsAPressAndAReleaseOverTheSameButton) {
    const glm::vec2 onPlay(540, 960), onIcon(440, 960), off(100, 100);

    tap(onPlay);  // press and release in one frame
    EXPECT_EQ(plays, 1);

    press(onIcon);
    EXPECT_TRUE(play.find<Button>()->pressed());
    EXPECT_TRUE(ui.pressOverUI());
    move(off);
    EXPECT_FALSE(play.find<Button>()->pressed()) << "the pressed look goes while the pointer is off";
    move(onPlay);
    EXPECT_TRUE(play.find<Button>()->pressed());
    release(onPlay);
    EXPECT_EQ(plays, 2) << "leaving and coming back still clicks";
    EXPECT_FALSE(play.find<Button>()->pressed());

    press(onPlay);
    release(off);
    press(off);
    release(onPlay);
    EXPECT_EQ(plays, 2) << "a release elsewhere, or a press elsewhere, clicks nothing";
    EXPECT_FALSE(ui.pressOverUI());
}

TEST_F(UIHitTestTest, InactiveAndNonInteractableButtonsTakeNoClick) {
    tap({540, 1460});
    EXPECT_EQ(lockedClicks, 0);
    EXPECT_TRUE(ui.pressOverUI()) << "a locked button still keeps the press from the game";
    tap({540, 460});
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_FALSE(ui.pressOverUI());

    // Locked while held: the release clicks nothing.
    press({540, 960});
    play.find<Button>()->setInteractable(false);
    release({540, 960});
    EXPECT_EQ(plays, 0);
}

TEST_F(UIHitTestTest, PointerOverUIFollowsThePointer) {
    move({540, 960});
    EXPECT_TRUE(ui.pointerOverUI());
    move({100, 100});
    EXPECT_FALSE(ui.pointerOverUI());
}

class Listener : public Component {
  public:
    int clicks = 0;
    void onClick() { ++clicks; }
};

TEST_F(UIHitTestTest, HandlersByReceiverAndMethodCanBeRemovedAndDeadReceiversAreSkipped) {
    Button& button = *play.find<Button>();
    auto& listener = scene.createObject("Listener").add<Listener>();
    button.addClickHandler(&listener, &Listener::onClick);
    button.addClickHandler(&listener, &Listener::onClick);
    EXPECT_TRUE(button.click());
    EXPECT_EQ(listener.clicks, 2);
    EXPECT_TRUE(button.removeClickHandler(&listener, &Listener::onClick));
    EXPECT_TRUE(button.click());
    EXPECT_EQ(listener.clicks, 3);

    listener.owner().destroy();
    frame();
    EXPECT_TRUE(button.click()) << "a destroyed receiver is skipped, not called";
    EXPECT_FALSE(button.removeClickHandler(12345));
}

TEST_F(UIHitTestTest, HandlersAddedDuringAClickRunFromTheNextOne) {
    Button& button = *play.find<Button>();
    int late = 0;
    button.addClickHandler([&] { button.addClickHandler([&] { ++late; }); });
    button.click();
    EXPECT_EQ(late, 0);
    button.click();
    EXPECT_EQ(late, 1);
}

}  // namespace
