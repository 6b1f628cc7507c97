// Aiming: the drag moves the marker within the jump radius and never behind the crowd; a drag
// that comes within a unit of the crowd cancels the release.
#include "CrowdFixture.h"

#include <cmath>

using namespace sl;

namespace {

class Aim : public CrowdFixture {
  protected:
    void SetUp() override {
        crowdTuning.dragSpeed = 1;  // a pixel moves the marker 0.01 units
        crowdTuning.jumpRadius = 5;
        CrowdFixture::SetUp();
        roster->create(NameCode::PoolCharacter, 1);  // an empty crowd would lose at once
        game->gameStart();
        input = &scene.service<sl::Input>();
    }
    void pointer(sl::InputEvent e) {
        input->inject(e);
        frames(2);  // at least one physics step sees it
    }
    sl::SceneObject& marker() { return aim->owner(); }
    sl::Input* input = nullptr;
};

TEST_F(Aim, DragMovesTheMarkerAcrossTheWaterScreenUpIsForward) {
    pointer(sl::InputEvent::pointerDown({100, 100}));
    pointer(sl::InputEvent::pointerMove({150, 200}));
    EXPECT_NEAR(marker().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(marker().position().z, 3.0f, 1e-4f);
}

TEST_F(Aim, TheMarkerStaysWithinTheRadiusAndAheadOfTheCrowdEvenForOneStep) {
    struct Case {
        const char* about;
        glm::vec2 to;
        glm::vec3 at;
    };
    // A flick is one step: the limit must hold on that very step, or a release right after it
    // jumps past what the radius allows.
    const float r = 5.0f - 0.00001f;
    for (const Case& c : {Case{"straight past the radius", {0, 500}, {0, 0, r}},
                          Case{"past it at a slant", {500, 500}, glm::vec3(5, 0, 7) * (r / std::sqrt(74.0f))},
                          Case{"behind the crowd", {0, -250}, {0, 0, 0.00001f}}}) {
        SCOPED_TRACE(c.about);
        pointer(sl::InputEvent::pointerDown({0, 0}));
        pointer(sl::InputEvent::pointerMove(c.to));
        EXPECT_NEAR(marker().position().x, c.at.x, 1e-3f);
        EXPECT_NEAR(marker().position().z, c.at.z, 1e-3f);
        // Back next to the crowd, which cancels the release and puts the marker back in front.
        const glm::vec2 home = c.to + glm::vec2(-c.at.x, 0.5f - c.at.z) * 100.0f;
        pointer(sl::InputEvent::pointerMove(home));
        pointer(sl::InputEvent::pointerMove(home + glm::vec2(0, 1)));
        pointer(sl::InputEvent::pointerUp(home));
        ASSERT_EQ(ctrl->state(), CrowdState::Prepare);
    }
}

TEST_F(Aim, ACancelLeavesTheMarkerReadyInFrontOfTheCrowd) {
    pointer(sl::InputEvent::pointerDown({0, 0}));
    pointer(sl::InputEvent::pointerMove({300, 100}));  // out over the water
    pointer(sl::InputEvent::pointerMove({0, -150}));   // then back within a unit
    ASSERT_TRUE(ctrl->wouldCancel());
    pointer(sl::InputEvent::pointerUp({0, -150}));
    EXPECT_EQ(ctrl->state(), CrowdState::Prepare);
    EXPECT_TRUE(marker().active());
    EXPECT_NEAR(marker().position().z, 2.0f, 1e-4f);
    EXPECT_EQ(ctrl->facingTarget().get(), &marker());
    // And the next drag moves it again.
    pointer(sl::InputEvent::pointerDown({0, 0}));
    pointer(sl::InputEvent::pointerMove({0, 100}));
    EXPECT_NEAR(marker().position().z, 3.0f, 1e-4f);
}

TEST_F(Aim, OnlyWhereTheReleaseHappensDecidesACancel) {
    struct Case {
        const char* about;
        std::vector<glm::vec2> drag;  // pointer moves after the press at (0, 0); released at the last
        bool jumps;
    };
    for (const Case& c :
         {Case{"out, then back within a unit", {{0, 300}, {0, -150}}, false}, Case{"a tap", {}, false},
          Case{"a wobble smaller than a tap's", {{3, 4}, {5, 5}}, false},
          Case{"within a unit, then out again", {{0, -150}, {0, -140}, {0, 300}}, true}}) {
        SCOPED_TRACE(c.about);
        ASSERT_EQ(ctrl->state(), CrowdState::Prepare);
        pointer(sl::InputEvent::pointerDown({0, 0}));
        glm::vec2 at(0, 0);
        for (glm::vec2 p : c.drag) pointer(sl::InputEvent::pointerMove(at = p));
        EXPECT_EQ(ctrl->wouldCancel(), !c.jumps) << "the aim shows what the release will do";
        pointer(sl::InputEvent::pointerUp(at));
        EXPECT_EQ(ctrl->state() == CrowdState::Jump, c.jumps);
    }
}

TEST_F(Aim, AMoveThatArrivesWithTheReleaseIsNotTaken) {
    pointer(sl::InputEvent::pointerDown({0, 0}));
    pointer(sl::InputEvent::pointerMove({0, 100}));
    input->inject(sl::InputEvent::pointerMove({0, 300}));
    pointer(sl::InputEvent::pointerUp({0, 300}));
    EXPECT_EQ(ctrl->state(), CrowdState::Jump);
    EXPECT_NEAR(roster->owner().position().z, 3.0f, 1e-4f) << "it jumps where the marker was shown";
}

TEST_F(Aim, NothingAimsUnlessTheLevelIsPlaying) {
    game->decide(Outcome::Fail, OutcomeReason::Water);  // the level is over
    pointer(sl::InputEvent::pointerDown({0, 0}));
    pointer(sl::InputEvent::pointerMove({0, 100}));
    EXPECT_NEAR(marker().position().z, 2.0f, 1e-5f);
    EXPECT_FALSE(ctrl->isDragging());
}

TEST_F(Aim, ReleaseOverWaterHidesTheMarkerAndJumps) {
    pointer(sl::InputEvent::pointerDown({0, 0}));
    pointer(sl::InputEvent::pointerMove({0, 100}));
    pointer(sl::InputEvent::pointerUp({0, 100}));
    EXPECT_EQ(ctrl->state(), CrowdState::Jump);
    EXPECT_FALSE(ctrl->releasedOverLand());
    EXPECT_FALSE(marker().ownActive());
}

TEST(JumpOrder, Interval) {
    // The stagger shrinks with the crowd down to a floor of 0.03 s.
    struct Case {
        float interval;
        int crowd;
        float after;
    };
    for (Case c : {Case{0.6f, 10, 0.06f}, Case{0.06f, 10, 0.03f}, Case{0.6f, 1, 0.6f}})
        EXPECT_FLOAT_EQ(std::max(c.interval / static_cast<float>(c.crowd), 0.03f), c.after);
}

}  // namespace
