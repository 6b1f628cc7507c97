// The panel base and the UI helpers the screens stand on: bulk scaling and colouring, world to
// UI conversion, the heading angle, the stopwatch and the fill read-out.
#include <cmath>

#include "ScreensFixture.h"
#include "framework/FillValueNumber.h"
#include "framework/LevelFailedPanel.h"
#include "framework/PayoutPanel.h"
#include "framework/StartButtons.h"
#include "framework/Stopwatch.h"
#include "framework/TransformTools.h"
#include "platform/ui/TextLabel.h"
#include "screens/NextLevelPanel.h"
#include "screens/RestartPanel.h"

using namespace sl;

namespace {

// Exercises the panel base and the UI helpers on live scene objects. Where a scene is needed, the
// test builds its own ScreensGame, hangs bare components under the UI root, runs frames and reads
// back scale, colour, position or text. TestPanel adds nothing to BaseUIManager, so the first test
// sees the base's own behaviour. Time is driven in two ways: run() waits on game time, while
// frames() counts steps and so also works when game time stands still.
class TestPanel : public BaseUIManager {};

TEST(BaseUIManager, BulkOperationsReachEveryImageAndBasicTextButTheExceptedOne) {
    ScreensGame g;
    auto& object = g.object("UIRoot").createChild("Tools");
    object.add<sl::UIRect>();
    auto& own = object.add<sl::Image>();
    auto& keep = object.createChild("Keep").add<sl::Image>();
    auto& hidden = object.createChild("Hidden");
    hidden.setOwnActive(false);
    auto& asleep = hidden.add<sl::Text>();
    auto& label = object.createChild("Label").add<sl::TextLabel>();
    // The panel goes on last. Its lists are read straight after add, with no frame in between, so
    // everything it should collect has to exist by now: the images on Tools and Keep, and the text
    // on the inactive Hidden.
    auto& panel = object.add<TestPanel>();
    EXPECT_EQ(panel.imagelist.size(), 2u);
    ASSERT_EQ(panel.textlist.size(), 1u);  // inactive ones count, text labels do not
    EXPECT_EQ(panel.textlist[0].get(), &asleep);
    EXPECT_EQ(panel.rect.get(), object.find<sl::UIRect>());

    // The exception is matched by object name. Tools carries an image itself, so the panel's own
    // object shrinks too, while Label keeps its scale because its TextLabel was not collected.
    panel.uiToScale(glm::vec3(0.0f), "Keep");
    EXPECT_EQ(object.localScale(), glm::vec3(0.0f));
    EXPECT_EQ(hidden.localScale(), glm::vec3(0.0f));
    EXPECT_EQ(keep.owner().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(label.owner().localScale(), glm::vec3(1.0f));

    const glm::vec4 red{1, 0, 0, 1};
    // Here the excepted name is the panel's own object: its image stays white while those of its
    // children turn red.
    panel.uiToColor(red, "Tools");
    EXPECT_EQ(own.color(), glm::vec4(1.0f));
    EXPECT_EQ(keep.color(), red);
    EXPECT_EQ(asleep.color(), red);

    // The tweened forms run on unscaled time: a paused game does not stop them.
    g.scene.clock().setTimeScale(0);
    panel.uiToScaleTween(glm::vec3(2.0f), 0.5f, "");
    panel.uiToColorTween(glm::vec4(0, 0, 1, 1), 0.5f, "Keep");
    // Half a second is 30 frames at 1/60 s, so 35 leaves some slack. run() would never return
    // here, because it waits for game time to advance and the time scale is 0.
    g.frames(35);
    EXPECT_EQ(keep.owner().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(keep.color(), red);
    EXPECT_EQ(own.color(), glm::vec4(0, 0, 1, 1));
}

TEST(UIManager, PanelsAreFiledByClassAndAMissingOneIsAnError) {
    ScreensGame g;
    EXPECT_EQ(&UIManager::getPanel<StartPanel>(), g.object("StartPanel").find<StartPanel>());
    // Panels that start hidden are filed too.
    EXPECT_NO_THROW(UIManager::getPanelNamed("GuidePanel"));
    // The class exists in this test but no panel of it is in the game, so the lookup throws
    // instead of handing back a null.
    EXPECT_THROW(UIManager::getPanelNamed("TestPanel"), std::out_of_range);
    UIManager::instance()->panelList.emplace_back(g.object("StartPanel").find<StartPanel>());
    EXPECT_THROW(UIManager::instance()->saveToDict(), std::invalid_argument);
}

TEST(UIManager, CodeBelowTheScreensFindsEachPanelByTheRoleItPlays) {
    ScreensGame g;
    // Comparing the two pointers converts the concrete panel to its role base, so equality means
    // that the role reference and the panel are the same object.
    EXPECT_EQ(&UIManager::panelFor<StartButtons>(), g.object("StartPanel").find<StartPanel>());
    EXPECT_EQ(&UIManager::panelFor<PayoutPanel>(), g.object("NextLevelPanel").find<NextLevelPanel>());
    EXPECT_EQ(&UIManager::panelFor<LevelFailedPanel>(), g.object("RestartPanel").find<RestartPanel>());
    EXPECT_EQ(&UIManager::panelRole<PayoutPanel>(),
              static_cast<PayoutPanel*>(g.object("NextLevelPanel").find<NextLevelPanel>()));
    // A role no panel plays is an error, and a plain lookup tells it apart.
    struct NoSuchRole {
        virtual ~NoSuchRole() = default;
    };
    EXPECT_EQ(UIManager::findPanelFor<NoSuchRole>(), nullptr);
    EXPECT_THROW(UIManager::panelFor<NoSuchRole>(), std::out_of_range);
}

TEST(TransformTools, AWorldPointIsPlacedWhereTheMainCameraDrawsIt) {
    ScreensGame g;
    // The camera looks at the origin: it is drawn at the centre of the screen.
    const glm::vec2 centre = TransformTools::worldPosToUI({0, 0, 0});
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    // A point drawn at the right edge lands half the UI root's width to the right.
    const glm::vec3 edge = g.camera->viewportToWorldPoint({1.0f, 0.5f, 10.0f});
    // The edge point was made from viewport coordinates, where x 1 is the right edge and y 0.5 is
    // mid-height. Taking it back through worldPosToUI is a round trip, so the expected width needs
    // no camera arithmetic.
    const glm::vec2 right = TransformTools::worldPosToUI(edge);
    EXPECT_NEAR(right.x, sl::UIRect::boxOf(g.object("UIRoot")).size().x / 2, 0.5f);
    EXPECT_NEAR(right.y, 0, 0.5f);

    auto& model = g.scene.createObject("Model");
    TransformTools::convertToUIRect(model, {}, {}, {});
    EXPECT_EQ(model.parent(), &g.object("UIRoot"));
    EXPECT_EQ(model.layer(), NameCode::LayerUI);
    EXPECT_EQ(model.localScale(), glm::vec3(100.0f));
    EXPECT_LT(glm::length(model.find<sl::UIRect>()->anchoredPosition()), 1e-3f);
}

TEST(TransformTools, TheHeadingAngleIsZeroUpAndGrowsAnticlockwise) {
    struct Case {
        float x, y;
        double degrees;
    };
    // The result is not folded into -180 to 180. Right is -90, but down-right is 225 rather than
    // -135, so the jump of a full turn lies between those two directions. Down is 180, not -180.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, -90}, Case{-1, 0, 90}, Case{0, -1, 180}, Case{1, 1, -45},
                          Case{1, -1, 225}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_NEAR(TransformTools::calculateAngle(c.x, c.y), c.degrees, 1e-9);
    }
}

TEST(Stopwatch, CountsSecondsAndRollsTheMinuteOverAtSixty) {
    ScreensGame g;
    auto& object = g.object("UIRoot").createChild("Stopwatch");
    auto& watch = object.add<Stopwatch>();
    watch.minuteText = &object.createChild("Min").add<sl::TextLabel>();
    watch.secondText = &object.createChild("Sec").add<sl::TextLabel>();
    g.frames(1);
    EXPECT_EQ(object.localScale(), glm::vec3(0.0f));
    watch.show();
    g.run(0.7);
    EXPECT_EQ(object.localScale(), glm::vec3(1.0f));
    watch.setIsTimer(true);
    // Setting the field directly saves a minute of frames. After 0.2 s it stands near 59.7 and the
    // label must still read 59: the seconds are cut, not rounded.
    watch.second = 59.5f;
    g.run(0.2);
    EXPECT_EQ(watch.secondText->text(), "59");
    EXPECT_EQ(watch.minuteText->text(), "00");
    while (watch.minute == 0) g.frames(1);
    // The loop above stops on the very frame the minute changes. On that frame the label still
    // reads 60 although the field is already back at 0, and the total is 60 from the minute alone.
    EXPECT_EQ(watch.secondText->text(), "60");
    EXPECT_EQ(watch.minuteText->text(), "01");
    EXPECT_EQ(watch.second, 0.0f);
    EXPECT_EQ(watch.totalTime(), 60);
    // Counting restarts from 0, so 5.1 s reads as 5, padded to two digits.
    g.run(5.1);
    EXPECT_EQ(watch.secondText->text(), "05");
    watch.hide();
    g.run(0.7);
    EXPECT_EQ(object.localScale(), glm::vec3(0.0f));
    // Hiding does more than shrink the object: it stops the count and clears the total, so the
    // next showing does not carry on from the old time.
    EXPECT_FALSE(watch.isTimer_);
    EXPECT_EQ(watch.totalTime(), 0);
}

TEST(FillValueNumber, ShowsTheFillAsAWholePercentage) {
    ScreensGame g;
    auto& object = g.object("UIRoot").createChild("Health");
    auto& bar = object.add<sl::Image>();
    auto& readout = object.createChild("Value");
    auto& text = readout.add<sl::Text>();
    readout.add<FillValueNumber>().targetImage = &bar;
    // The fill is rounded to the nearest percent, unlike the stopwatch's seconds: 0.456 is 45.6 %
    // and reads 46. The two ends check that full and empty come out as plain 100 and 0.
    for (const auto& [fill, shown] :
         {std::pair{0.456f, "46"}, std::pair{1.0f, "100"}, std::pair{0.0f, "0"}}) {
        bar.setFillAmount(fill);
        g.frames(1);
        EXPECT_EQ(text.text(), shown);
    }
}

}  // namespace
