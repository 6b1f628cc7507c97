// The pause button and its card: shown only in a level, the game's time stands still under the
// card, its switches are the settings gear's, and resume lets the level go on.
#include "ScreensFixture.h"
#include "screens/PausePanel.h"

using namespace sl;

TEST(Pause, TheButtonShowsInALevelAndItsCardStopsTheGameWithTheSwitchesOnIt) {
    ScreensGame g;
    g.run(0.4);
    EXPECT_FALSE(g.shown("PauseButton"));
    g.tap("StartButton");
    g.run(0.5);
    ASSERT_TRUE(g.shown("PauseButton"));

    g.tap("PauseButton");
    EXPECT_TRUE(g.shown(NameCode::UIPausePanel));
    EXPECT_FALSE(g.shown("PauseButton"));
    const double at = g.now();
    g.frames(120);
    EXPECT_EQ(g.now(), at);
    EXPECT_EQ(ManagerRegistry::getManager<GameManager>().state(), GameState::Gaming);

    // The card's sound switch is the gear's: stored, and shown on both.
    g.tap("PauseSound");
    EXPECT_EQ(g.saved(NameCode::PreSound), 0);
    EXPECT_EQ(g.object("PauseSound").findChild("Icon")->find<sl::Image>()->sprite(),
              sl::SpriteKind::SoundOff);
    EXPECT_EQ(g.on<sl::Image>(NameCode::UISound).sprite(), sl::SpriteKind::SoundOff);
    g.tap("PauseVibration");
    EXPECT_EQ(g.saved(NameCode::PreVibrator), 0);
    EXPECT_EQ(g.on<sl::Image>(NameCode::UIVibrator).sprite(), sl::SpriteKind::VibrationOff);
    EXPECT_EQ(g.now(), at);

    g.tap("ResumeButton");
    EXPECT_FALSE(g.shown(NameCode::UIPausePanel));
    g.frames(2);
    EXPECT_GT(g.now(), at);
    EXPECT_TRUE(g.shown("PauseButton"));
    // A second pause asked while paused changes nothing; one resume ends it.
    auto& card = UIManager::getPanel<PausePanel>();
    card.pause();
    card.pause();
    card.resume();
    const double resumed = g.now();
    g.frames(2);
    EXPECT_GT(g.now(), resumed);
}
