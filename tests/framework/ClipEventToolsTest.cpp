// Clip events added by name: once per clip, within the clip's length, and only to clips that exist.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/AnimationControllerBase.h"
#include "framework/ClipEventTools.h"
#include "platform/anim/AnimationGraph.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace sl;

namespace {

// The scene holds one character with two clips, Idle of 1 s and Attack of 0.5 s. The tests add
// events through the tools, then compare the clips, the shared record and the captured log lines.
class ClipEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        sl::Log::setSink([this](std::string_view line) { lines_.emplace_back(line); });
        auto graph = std::make_shared<sl::AnimationGraph>();
        graph->addBool("Run");
        graph->addState("Idle", std::make_shared<sl::AnimationClip>("Idle", 1.0f));
        graph->addState("Attack", std::make_shared<sl::AnimationClip>("Attack", 0.5f));
        auto& root = scene_.createObject("Character");
        // The controller sits on a child and not on the character itself, which the last test
        // relies on when it searches downwards.
        controller_ = &root.createChild("Body").add<sl::AnimationController>(graph);
        // The record is keyed by clip pointer, so these must be the very clips the controller
        // holds.
        idle_ = controller_->findClip("Idle");
        attack_ = controller_->findClip("Attack");
    }
    // Before the scene, so the run's log sink never outlives it.
    std::vector<std::string> lines_;
    sl::Scene scene_;
    sl::AnimationController* controller_ = nullptr;
    sl::AnimationClip* idle_ = nullptr;
    sl::AnimationClip* attack_ = nullptr;
};

TEST_F(ClipEvents, TheSameEventTwiceIsAddedOnceAndADifferentOneIsADuplicate) {
    ClipEventTools::addAnimatorEvent(*controller_, "Idle", {0.25f, "Step"});
    // Repeating an equal event is silently ignored, while a different one for the same clip
    // throws, as the next step shows.
    ClipEventTools::addAnimatorEvent(*controller_, "Idle", {0.25f, "Step"});
    EXPECT_EQ(idle_->events(), (std::vector<sl::ClipEvent>{{0.25f, "Step"}}));
    EXPECT_EQ(ClipEventTools::animationEvents().at(idle_), AnimationEventMessage(0.25f, "Step"));
    // Caught by hand rather than with a throw check, because the message must also name the clip.
    try {
        ClipEventTools::addAnimatorEvent(*controller_, "Idle", {0.5f, "Other"});
        FAIL() << "a second event for the clip was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Idle"), std::string::npos);
    }
    // The refused event must not have reached the clip before the exception was thrown.
    EXPECT_EQ(idle_->events().size(), 1u);

    // The bound controller calls the event's function.
    int steps = 0;
    controller_->setEventHandler("Step", [&steps] { ++steps; });
    // 30 frames are 0.5 s, which passes the event at 0.25 s once and stays within the 1 s clip. A
    // count of 1 therefore also shows that the repeated add did not make it fire twice.
    for (int i = 0; i < 30; ++i) scene_.frame(1.0 / 60);
    EXPECT_EQ(steps, 1);
}

TEST_F(ClipEvents, ATimeUpToTheClipsLengthIsAcceptedALongerOneRefused) {
    // The time equals the length of Attack, so this is the limit itself, and it is still accepted
    // without a log line.
    ClipEventTools::addAnimatorEvent(*controller_, "Attack", {0.5f, "Hit"});
    EXPECT_EQ(attack_->events(), (std::vector<sl::ClipEvent>{{0.5f, "Hit"}}));
    EXPECT_TRUE(lines_.empty());

    // 1.5 s is beyond the 1 s of Idle: nothing is added to the clip or the record, and two lines
    // are logged instead of an exception.
    ClipEventTools::addAnimatorEvent(*controller_, "Idle", {1.5f, "Late"});
    EXPECT_TRUE(idle_->events().empty());
    EXPECT_EQ(ClipEventTools::animationEvents().count(idle_), 0u);
    ASSERT_EQ(lines_.size(), 2u);
    // Searching backwards from position 0 and expecting 0 is a test for a prefix, so the digits
    // that follow the time are left open.
    EXPECT_EQ(lines_[0].rfind("animation: Idle---------Time:  1", 0), 0u) << lines_[0];
    EXPECT_EQ(lines_[1].rfind("animation: 传入的时间比", 0), 0u) << lines_[1];
    EXPECT_NE(lines_[1].find("的动画时间长"), std::string::npos) << lines_[1];
}

TEST_F(ClipEvents, AnUnknownClipNameLogsAndChangesNothing) {
    ClipEventTools::addAnimatorEvent(*controller_, "Jump", {0.1f, "Up"});
    EXPECT_EQ(lines_, (std::vector<std::string>{"animation: The clip is null!!!"}));
    // The record is shared by all users of the tools, so this also needs it to hold nothing from
    // other tests.
    EXPECT_TRUE(ClipEventTools::animationEvents().empty());
    EXPECT_TRUE(idle_->events().empty());
    EXPECT_TRUE(attack_->events().empty());
    EXPECT_EQ(ClipEventTools::getAnimationClip(*controller_, "Jump"), nullptr);
    EXPECT_EQ(ClipEventTools::getAnimationClip(*controller_, "Attack"), attack_);
}

TEST_F(ClipEvents, ClearingAllEmptiesEveryClipButKeepsTheRecord) {
    ClipEventTools::addAnimatorEvent(*controller_, "Idle", {0.1f, "A"});
    ClipEventTools::addAnimatorEvent(*controller_, "Attack", {0.2f, "B"});
    ClipEventTools::clearAllClipEvent(*controller_, nullptr);
    EXPECT_TRUE(idle_->events().empty());
    EXPECT_TRUE(attack_->events().empty());
    // The record keeps both entries although the clips are empty, so it tells what was added and
    // not what the clips hold now.
    EXPECT_EQ(ClipEventTools::animationEvents().size(), 2u);
    EXPECT_EQ(lines_.back(), "animation: Clear All Clip Event!");
}

struct Runner : AnimationControllerBase {};

TEST_F(ClipEvents, TheBaseFindsTheControllerBelowAndSetsItsRunFlag) {
    auto& runner = scene_.findObject("Character")->add<Runner>();
    // The component was added to the parent object, so the animator must have been found on the
    // child below it.
    ASSERT_EQ(runner.animator.get(), controller_);
    // The flag can be read back because SetUp declared a bool named Run in the graph.
    runner.setRun(true);
    EXPECT_TRUE(runner.getAnimationBool("Run"));
}

}  // namespace
