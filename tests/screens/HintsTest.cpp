// The self-running hints (tap-to-start, the jumping hint) and the step-by-step guide framework.
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "screens/GuideManager.h"
#include "screens/GuidePanel.h"
#include "screens/HoppingHint.h"
#include "screens/TapToStart.h"

using namespace sl;

namespace {

TEST(TapToStart, PulsesUntilTheFirstPressAnywhereEvenOnAButton) {
    ScreensGame g;
    auto& element = g.object("UIRoot").createChild("TapToStart");
    element.add<sl::UIRect>();
    element.add<TapToStart>();
    // One pulse takes 0.9 s: 0.45 s up to 1.08 and the same back to 1.
    g.run(0.45);
    EXPECT_NEAR(element.localScale().x, 1.08f, 0.01f);
    g.run(0.45);
    EXPECT_NEAR(element.localScale().x, 1.0f, 0.01f);
    // Goes on into the next pulse without a press, to show that time alone does not dismiss the
    // hint.
    g.run(0.2);
    EXPECT_TRUE(element.active());
    g.tap(NameCode::UISettingBtn);
    EXPECT_FALSE(element.active());
    EXPECT_EQ(g.vibrations(), 1u);  // the button under the press still got it
}

TEST(HoppingHint, PopsInOnEveryShowingAndRestartsItsTwoSecondRhythm) {
    constexpr double f = ScreensGame::kFrame;
    ScreensGame g;
    auto& hint = g.object("UIRoot").createChild("JumpHint");
    hint.add<sl::UIRect>();
    // Read before the component is added, because adding it starts the pop-in at once: the scale
    // is already 0 on the next line.
    const double shown = g.now();
    auto& jump = hint.add<HoppingHint>();
    EXPECT_EQ(hint.localScale(), glm::vec3(0.0f));
    EXPECT_EQ(jump.interval, 2.0f);
    // The first squash and hop come as the pop-in ends, then one every 2 s.
    g.runTo(shown + 0.5 - 2 * f);
    EXPECT_FALSE(jump._btnTweener1.playing());
    EXPECT_GT(hint.localScale().y, 0.9f);
    g.runTo(shown + 0.5 + f);
    EXPECT_TRUE(jump._btnTweener1.playing());
    EXPECT_TRUE(jump._btnTweener2.playing());
    g.runTo(shown + 2.0 - 2 * f);
    // The counter runs from the moment of showing, not from the end of the pop-in, and the hop at
    // 0.5 s is not counted. It therefore turns to 1 at 2 s and to 2 at 4 s.
    EXPECT_EQ(jump.currentCount, 0);
    g.runTo(shown + 2.0 + 2 * f);
    EXPECT_EQ(jump.currentCount, 1);
    EXPECT_TRUE(jump._btnTweener1.playing());
    g.runTo(shown + 4.0 + 2 * f);
    EXPECT_EQ(jump.currentCount, 2);

    hint.setOwnActive(false);
    g.run(0.5);
    const double again = g.now();
    hint.setOwnActive(true);
    // Count and clock are cleared by switching the object on, before any frame runs, so a new
    // showing gets a full 2 s before its first count.
    EXPECT_EQ(jump.currentCount, 0);
    EXPECT_EQ(jump.currentTime, 0.0f);
    EXPECT_EQ(hint.localScale(), glm::vec3(0.0f));
    g.runTo(again + 2.0 - 2 * f);
    EXPECT_EQ(jump.currentCount, 0);
    g.runTo(again + 2.0 + 2 * f);
    EXPECT_EQ(jump.currentCount, 1);
}

// A step that records what it was asked and answers as told.
class Step : public Guide {
  public:
    // Must be set before the manager runs, as both overrides write through it unchecked;
    // tutorial() does so while the object is still off.
    std::vector<std::string>* log = nullptr;
    // The answer completedTask gives. Tests change it to hold a step back.
    bool done = true;
    bool startTask(sl::Tracked*) override {
        log->push_back("start " + owner().name());
        return true;
    }
    bool completedTask(sl::Tracked*) override {
        log->push_back("check " + owner().name());
        return done;
    }
};

GuideManager& tutorial(ScreensGame& g, std::vector<std::string>& log, const std::string& key) {
    auto& object = g.scene.createObject(key);
    // Kept off until the steps and the manager are in place, so that the manager first wakes with
    // both children there. The object's name doubles as the key under which completion is saved.
    object.setOwnActive(false);
    for (const char* name : {"one", "two"}) object.createChild(name).add<Step>().log = &log;
    auto& guide = object.add<GuideManager>();
    object.setOwnActive(true);
    return guide;
}

TEST(GuideManager, RunsItsStepsInOrderAndRemembersWhenTheTutorialIsDone) {
    ScreensGame g;
    std::vector<std::string> log;
    GuideManager& guide = tutorial(g, log, "FirstRun");
    g.run(0.3);
    EXPECT_TRUE(log.empty());
    // The first step waits for a delay that ends between 0.3 and 0.6 s after waking.
    g.run(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"start one"}));
    // Each call asks the current step whether it is done and, if so, starts the next. The second
    // call finds no step left, so it saves the key as 1 and switches the object off.
    guide.cutGuide(nullptr);
    EXPECT_EQ(guide.currentGuide, guide.guides[1]);
    EXPECT_TRUE(guide.owner().active());
    guide.cutGuide(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"start one", "check one", "start two", "check two"}));
    EXPECT_EQ(g.saved("FirstRun"), 1);
    EXPECT_FALSE(guide.owner().active());
}

TEST(GuideManager, AStepNotYetDoneStartsNothingButTheCountMovesOn) {
    ScreensGame g;
    std::vector<std::string> log;
    GuideManager& guide = tutorial(g, log, "FirstRun");
    g.run(0.6);
    // The list holds the base type. A cast to a reference throws if the step is of another class,
    // so a wrong setup fails the test rather than reading bad memory.
    dynamic_cast<Step&>(*guide.guides[0]).done = false;
    guide.cutGuide(nullptr);
    // The index goes from 0 to 1 although the current step stays the same, so the two no longer
    // match.
    EXPECT_EQ(guide.index, 1);
    EXPECT_EQ(guide.currentGuide, guide.guides[0]);
    EXPECT_EQ(g.saved("FirstRun"), -12345);
    // Past the last step, a done report ends the tutorial.
    dynamic_cast<Step&>(*guide.guides[0]).done = true;
    // This report takes the index to 2, past both steps, so the tutorial ends and step two is
    // neither started nor checked, as the log shows.
    guide.cutGuide(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"start one", "check one", "check one"}));
    EXPECT_EQ(g.saved("FirstRun"), 1);
}

TEST(GuideManager, ADoneTutorialNeverCallsAStepAndEndingItHidesTheHints) {
    ScreensGame g({{"FirstRun", 1}});
    std::vector<std::string> log;
    GuideManager& done = tutorial(g, log, "FirstRun");
    // The saved 1 makes the manager switch its object off as it wakes. The full second that
    // follows is longer than the delay before a first step.
    EXPECT_FALSE(done.owner().active());
    g.run(1.0);
    EXPECT_TRUE(log.empty());

    UIManager::showPanel<GuidePanel>();
    g.frames(1);
    auto& panel = UIManager::getPanel<GuidePanel>();
    // Stops the test here if the hand is missing, since the next lines use it.
    ASSERT_NE(panel.hand, nullptr);
    panel.hand->show({120, 300, 0}, true);
    panel.tips->show({0, -200, 0}, "Drag to aim", true);
    g.run(0.4);
    EXPECT_EQ(g.object("Hand").find<sl::UIRect>()->anchoredPosition(), glm::vec2(120, 300));
    EXPECT_NEAR(g.object("Hand").localScale().x, 1.0f, 0.09f);
    EXPECT_EQ(panel.tips->tipsText->text(), "Drag to aim");
    // A separate key, so the finished FirstRun does not keep this manager from waking.
    GuideManager& other = tutorial(g, log, "SecondRun");
    // Ends the tutorial without any step reporting done, and also hides hints that were shown
    // directly through the panel. They shrink to nothing within 0.4 s.
    other.hideTotalGuide(true);
    g.run(0.4);
    EXPECT_EQ(g.object("Hand").localScale(), glm::vec3(0.0f));
    EXPECT_EQ(g.object("Tips").localScale(), glm::vec3(0.0f));
    EXPECT_EQ(g.saved("SecondRun"), 1);
    EXPECT_FALSE(other.owner().active());
}

}  // namespace
