// The game state: outcomes reported once, the win and fail sequences, the camera hand-off.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow/CameraSubject.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/LevelFailedPanel.h"
#include "framework/ManagerRegistry.h"
#include "framework/PayoutPanel.h"
#include "framework/PoolManager.h"
#include "framework/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

using namespace sl;

// Stand-ins for the result panels and the crowd controller, playing the same roles.
class NextLevelPanel : public BaseUIManager, public PayoutPanel {
  public:
    void showPayoutFor(int) override {}
};
class RestartPanel : public BaseUIManager, public LevelFailedPanel {};
class CrowdController : public sl::Component, public CameraSubject {
  public:
    // The marker is the child at index 2, so an object needs at least three children to have one.
    // With fewer the answer is null, which keeps child(2) from being asked for out of range.
    sl::SceneObject* cameraMarker() override {
        return owner().childCount() > 2 ? &owner().child(2) : nullptr;
    }
};

namespace {

// Each test gets its own scene with the managers and two closed panels, drives it with frames()
// and reads the outcome from three places: the manager's state, the recorded trigger names and
// whether a panel is active.
class GameManagerTest : public ::testing::Test {
  protected:
    // The order matters: the managers and the UI must be in the scene before the manager is looked
    // up, and the effects and the observer must be set before the first frame runs.
    void SetUp() override {
        scene.instantiate(sl::Template{
            "Managers", [](sl::SceneObject& root) {
                root.add<ManagerRegistry>();
                root.createChild("EventCenter").add<EventCenter>();
                root.createChild("GameManager").add<GameManager>();
                root.createChild("LevelManager").add<LevelManager>().levels = {sl::Template{"Level", {}}};
            }});
        scene.instantiate(sl::Template{"UI", [](sl::SceneObject& root) {
                                           root.add<UIManager>();
                                           auto& next = root.createChild("NextLevelPanel");
                                           // Both panels start inactive, so a panel found active
                                           // later can only have been opened during the test.
                                           next.setOwnActive(false);
                                           next.add<NextLevelPanel>();
                                           auto& restart = root.createChild("RestartPanel");
                                           restart.setOwnActive(false);
                                           restart.add<RestartPanel>();
                                       }});
        // The pointer refers to a component owned by the scene, so it is valid just as long as the
        // scene member lives.
        game = &ManagerRegistry::getManager<GameManager>();
        game->winEffectLeft = &scene.createObject("p1").add<sl::ParticleEffect>();
        game->winEffectRight = &scene.createObject("p2").add<sl::ParticleEffect>();
        // Names are appended in the order they are triggered. Comparing the whole vector therefore
        // checks which events came and also that none came twice.
        ManagerRegistry::getManager<EventCenter>().triggerObserver = [this](const std::string& n) {
            triggers.push_back(n);
        };
        // One frame passes before the test body, so frame counts in the tests start from a scene
        // that has already run once.
        frames(1);
    }

    // A step is a fixed 1/60 s, so waits are exact numbers of frames: 60 are one second and 90 are
    // one and a half.
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0 / 60);
    }
    // The lookup result is used without a null check, so the name must be that of a panel built in
    // SetUp.
    bool shown(const char* panel) { return scene.findObject(panel)->active(); }

    sl::Scene scene;
    GameManager* game = nullptr;
    std::vector<std::string> triggers;
};

// The timing is pinned from both sides. The first frame after the decision reports it and starts
// the effects; 90 more frames make up the 1.5 s, so the panel is still closed after 1 + 89 frames
// and open after the 91st.
TEST_F(GameManagerTest, WinIsReportedOnceThenTheLevelCompletePanelOpensAfterOneAndAHalfSeconds) {
    game->gameStart();
    EXPECT_TRUE(game->decide(Outcome::Win, OutcomeReason::BossBeaten));
    frames(1);
    EXPECT_EQ(triggers, (std::vector<std::string>{"Win"}));
    EXPECT_TRUE(game->winEffectLeft->isPlaying());
    EXPECT_TRUE(game->winEffectRight->isPlaying());
    frames(89);
    EXPECT_FALSE(shown("NextLevelPanel"));
    EXPECT_EQ(game->state(), GameState::Win);
    frames(1);
    EXPECT_TRUE(shown("NextLevelPanel"));
    // Opening the panel also ends the Win state, which held through the whole wait.
    EXPECT_EQ(game->state(), GameState::None);
    // Two more seconds pass to show that the finished sequence does not report again.
    frames(120);
    EXPECT_EQ(triggers.size(), 1u);
}

TEST_F(GameManagerTest, FailIsReportedOnceThenTheRestartPanelOpensAfterOneSecond) {
    game->gameStart();
    game->decide(Outcome::Fail, OutcomeReason::Water);
    // The first of these frames reports the fail and the other 59 cover about 0.98 s, so the panel
    // is still closed. The 61st frame completes the second.
    frames(60);
    EXPECT_FALSE(shown("RestartPanel"));
    frames(1);
    EXPECT_TRUE(shown("RestartPanel"));
    EXPECT_EQ(triggers, (std::vector<std::string>{"Fail"}));
    // Nothing more is decided until the next level starts.
    EXPECT_FALSE(game->decide(Outcome::Fail, OutcomeReason::Water));
    // Starting play alone does not reopen the decision: the old outcome still stands, and the next
    // call to decide is refused even though the game is running.
    game->gameStart();
    EXPECT_FALSE(game->decide(Outcome::Fail, OutcomeReason::Water));
    frames(10);
    EXPECT_EQ(triggers.size(), 1u);
    // It is init that clears the decided reason. After it a new outcome is accepted, here without
    // another gameStart, because the one above already put the game into play.
    game->init();
    EXPECT_FALSE(game->decidedReason());
    EXPECT_TRUE(game->decide(Outcome::Fail, OutcomeReason::Fallen));
    frames(1);
    EXPECT_EQ(triggers.size(), 2u);
}

// Each writer of an outcome and its reason; and two in one frame, of which the first counts.
TEST_F(GameManagerTest, TheFirstDecisionOfALevelIsTheOneReported) {
    using D = std::pair<Outcome, OutcomeReason>;
    // The decisions of a row are made in order with no frame between them; event and reason are
    // what must be left after the one frame that follows.
    struct Row {
        std::vector<D> decisions;
        const char* event;
        const char* reason;  // as the run report spells it
    };
    const Row rows[] = {
        {{{Outcome::Fail, OutcomeReason::Water}}, "Fail", "water"},
        {{{Outcome::Fail, OutcomeReason::Fallen}}, "Fail", "fallen"},
        {{{Outcome::Fail, OutcomeReason::Outnumbered}}, "Fail", "outnumbered"},
        {{{Outcome::Fail, OutcomeReason::Arrows}}, "Fail", "arrows"},
        {{{Outcome::Fail, OutcomeReason::Boss}}, "Fail", "boss"},
        {{{Outcome::Fail, OutcomeReason::Stalemate}}, "Fail", "stalemate"},
        {{{Outcome::Win, OutcomeReason::EnemiesBeaten}}, "Win", "enemiesBeaten"},
        {{{Outcome::Win, OutcomeReason::BossBeaten}}, "Win", "bossBeaten"},
        // The boss falls and the last member drowns in the same frame: the win stands.
        {{{Outcome::Win, OutcomeReason::BossBeaten}, {Outcome::Fail, OutcomeReason::Water}},
         "Win",
         "bossBeaten"},
        {{{Outcome::Fail, OutcomeReason::Stalemate}, {Outcome::Win, OutcomeReason::EnemiesBeaten}},
         "Fail",
         "stalemate"},
    };
    for (const Row& row : rows) {
        // All rows share one manager, so init has to drop the previous row's decision first;
        // otherwise every row after the first would be refused.
        game->init();
        game->gameStart();
        triggers.clear();
        // The result of decide is ignored on purpose here: in the rows with two decisions the
        // second call is refused, and what counts is the report that follows.
        for (auto [outcome, reason] : row.decisions) game->decide(outcome, reason);
        frames(1);
        EXPECT_EQ(triggers, (std::vector<std::string>{row.event})) << row.reason;
        // This has to stop the test on failure, since the next line dereferences the optional.
        ASSERT_TRUE(game->decidedReason()) << row.reason;
        EXPECT_EQ(outcomeReasonName(*game->decidedReason()), row.reason);
        // 100 frames exceed the 91 a win needs and the 61 a fail needs, so no pending sequence
        // reaches into the next row.
        frames(100);  // the outcome's sequence runs to its panel
    }
}

TEST_F(GameManagerTest, NothingIsDecidedOutsidePlayAndReadyAndGamingAreNotOutcomes) {
    // None comes first because it is the state the fixture leaves the manager in; markReady then
    // moves it to Ready for the second pass.
    for (GameState s : {GameState::None, GameState::Ready}) {
        if (s == GameState::Ready) game->markReady();
        EXPECT_EQ(game->state(), s);
        EXPECT_FALSE(game->decide(Outcome::Win, OutcomeReason::BossBeaten));
        // The frames give a wrongly accepted decision time to be reported, so the empty trigger
        // list at the end means something.
        frames(5);
    }
    // Entering play must not trigger an event by itself either.
    game->gameStart();
    frames(5);
    EXPECT_TRUE(triggers.empty());
}

TEST_F(GameManagerTest, GameStartPlaysFromAnyStateAndALateReadyDoesNotStopPlay) {
    game->markReady();
    game->gameStart();
    EXPECT_EQ(game->state(), GameState::Gaming);
    game->markReady();  // a start button's show animation ending late
    EXPECT_EQ(game->state(), GameState::Gaming);
    game->decide(Outcome::Win, OutcomeReason::BossBeaten);
    // No frame runs between the decision and this call, so play is resumed while the win is still
    // unreported.
    game->gameStart();
    EXPECT_EQ(game->state(), GameState::Gaming);
}

TEST_F(GameManagerTest, InitPointsTheCameraAtTheMarkerOfTheFirstActiveCrowd) {
    auto& rig = scene.createObject("rig").add<sl::VirtualCamera>();
    game->followCamera = &rig;
    auto& level = scene.createObject("Level");
    auto& asleep = level.createChild("asleep");
    // The sleeping crowd comes first among the children and has no marker. If the search did not
    // skip inactive objects, it would stop here and the camera would get null.
    asleep.setOwnActive(false);
    asleep.add<CrowdController>();
    auto& crowd = level.createChild("crowd");
    crowd.add<CrowdController>();
    // The two plain children only fill indices 0 and 1, which puts the follow object at index 2,
    // where cameraMarker looks.
    crowd.createChild("0");
    crowd.createChild("1");
    auto& marker = crowd.createChild("follow");
    // The level is put in place directly instead of being built from a template, so init searches
    // exactly this hierarchy.
    ManagerRegistry::getManager<LevelManager>().currentLevel_ = &level;
    game->init();
    EXPECT_EQ(rig.follow.get(), &marker);
}

}  // namespace

namespace {

TEST_F(GameManagerTest, TheWinPlaysItsEffectsAndRainbowsInFrontOfTheCameraAtTheBottomCorners) {
    // A camera far from the origin, as at the finish of a long level, looking down the way.
    auto& camera = scene.createObject("Camera").add<sl::Camera>();
    camera.setScreenSize({540, 960});
    camera.owner().setPosition({2, 8, 22});
    camera.owner().setEulerAngles({40, 0, 0});
    auto pool = std::make_shared<Pool>();
    pool->setObjectTemplate(sl::Template{
        "RainBowParticle", [](sl::SceneObject& o) { o.add<sl::ParticleEffect>().duration = 1; }});
    // One pooled object for each bottom corner; the check further down expects the queue to hold
    // exactly these two.
    pool->size = 2;
    pool->repeat = true;
    scene.createObject("Pools").add<PoolManager>().initialize({pool});
    game->gameStart();
    game->decide(Outcome::Win, OutcomeReason::BossBeaten);
    frames(1);
    // Viewport coordinates run from 0 to 1 across the screen, with z as the distance in front of
    // the camera. So {0, 0} is the bottom left corner and {1, 0} the bottom right, both at the
    // celebration depth.
    const glm::vec3 expected[2] = {{0, 0, game->celebrationDepth}, {1, 0, game->celebrationDepth}};
    int i = 0;
    for (sl::ParticleEffect* effect : {game->winEffectLeft.get(), game->winEffectRight.get()}) {
        // Positions are projected back through the camera rather than compared in world space, so
        // the expectation holds for whatever position and tilt the camera was given above.
        const glm::vec3 seen = camera.worldToViewportPoint(effect->owner().position());
        // The index is raised inside the check, before the message is built, so a failure names
        // effect 1 or 2 and not 0 or 1.
        EXPECT_NEAR(glm::length(seen - expected[i++]), 0.0f, 1e-3f) << "win effect " << i;
    }
    // Together with the frame above this makes 91, the frame on which the win sequence ends.
    frames(90);
    auto& rainbows = PoolManager::get("RainBowParticle").queue;
    ASSERT_EQ(rainbows.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const glm::vec3 seen = camera.worldToViewportPoint(rainbows[static_cast<std::size_t>(k)]->position());
        EXPECT_NEAR(glm::length(seen - expected[k]), 0.0f, 1e-3f) << "rainbow " << k;
    }
    EXPECT_TRUE(rainbows[0]->ownActive() && rainbows[1]->ownActive());
    // The particle duration is 1 s, or 60 frames, and one more leaves room for the frame on which
    // the wait begins. By then both rainbows must have been switched off again.
    frames(61);
    EXPECT_FALSE(rainbows[0]->ownActive() || rainbows[1]->ownActive());
}

}  // namespace
