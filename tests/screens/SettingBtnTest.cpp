// The settings gear: folding its toggles, flipping and storing the sound and vibration switches.
#include "ScreensFixture.h"
#include "screens/SettingBtn.h"

using namespace sl;

namespace {

// Taps the settings gear and its two toggles and reads back icons, scales, the mute, the stored
// switches and the number of pulses. Taps go through hit testing, so a test has to unfold the menu
// with the gear before it can reach a toggle. Pulses are counted from the start of each game,
// while the switches live in the Prefs store, which a second game can be given.
sl::SpriteKind icon(ScreensGame& g, const std::string& name) {
    return g.on<sl::Image>(name).sprite();
}

// Not simply the opposite of folded(): both want all three elements at an exact scale, so a
// half-folded menu fails either check.
bool unfolded(ScreensGame& g) {
    return g.object(NameCode::UISound).localScale() == glm::vec3(1.0f) &&
           g.object(NameCode::UIVibrator).localScale() == glm::vec3(1.0f) &&
           g.object("SoundBack").localScale() == glm::vec3(1.0f);
}

bool folded(ScreensGame& g) {
    return g.object(NameCode::UISound).localScale() == glm::vec3(0.0f) &&
           g.object(NameCode::UIVibrator).localScale() == glm::vec3(0.0f) &&
           g.object("SoundBack").localScale() == glm::vec3(0.0f);
}

TEST(SettingBtn, TheGearUnfoldsAndFoldsItsTogglesWithOnePulseEachTap) {
    ScreensGame g;
    EXPECT_TRUE(folded(g));
    EXPECT_EQ(g.object(NameCode::UISettingBtn).localScale(), glm::vec3(1.0f));
    EXPECT_EQ(icon(g, NameCode::UISound), sl::SpriteKind::SoundOn);
    EXPECT_EQ(icon(g, NameCode::UIVibrator), sl::SpriteKind::VibrationOn);
    // Folded toggles take no tap: one there goes to whatever lies beneath.
    const glm::vec2 at = g.ui->screenCenter(g.scene, g.object(NameCode::UISound));
    EXPECT_NE(g.ui->hitTest(g.scene, at).button, &g.on<sl::Button>(NameCode::UISound));

    g.tap(NameCode::UISettingBtn);
    EXPECT_TRUE(unfolded(g));
    // The point is the one tested before the tap, so only the fold has changed what lies under it.
    EXPECT_EQ(g.ui->hitTest(g.scene, at).button, &g.on<sl::Button>(NameCode::UISound));
    EXPECT_EQ(g.vibrations(), 1u);
    g.tap(NameCode::UISettingBtn);
    EXPECT_TRUE(folded(g));
    EXPECT_EQ(g.vibrations(), 2u);
}

TEST(SettingBtn, TheSoundToggleFlipsTheStoredSwitchTheIconAndTheMute) {
    ScreensGame g;
    g.tap(NameCode::UISettingBtn);
    g.tap(NameCode::UISound);
    // saved() returns -12345 for a key that was never written, so 0 here means the switch was
    // really stored as off.
    EXPECT_EQ(g.saved(NameCode::PreSound), 0);
    EXPECT_EQ(icon(g, NameCode::UISound), sl::SpriteKind::SoundOff);
    EXPECT_TRUE(g.audio->muted());
    g.tap(NameCode::UISound);
    EXPECT_EQ(g.saved(NameCode::PreSound), 1);
    EXPECT_EQ(icon(g, NameCode::UISound), sl::SpriteKind::SoundOn);
    EXPECT_FALSE(g.audio->muted());
    // One pulse for the gear and one for each sound tap: muting the sound leaves vibration alone.
    EXPECT_EQ(g.vibrations(), 3u);
}

TEST(SettingBtn, VibrationOffIsFeltOnceKeptAcrossARestartAndSilencesThePulses) {
    // The store is held outside the block, so it outlives the first game, which is gone before the
    // second one starts.
    auto store = std::make_shared<sl::Prefs>();
    {
        ScreensGame g({}, store);
        g.tap(NameCode::UISettingBtn);
        g.tap(NameCode::UIVibrator);
        EXPECT_EQ(g.vibrations(), 2u);  // the tap that turns it off still pulses
        EXPECT_EQ(g.saved(NameCode::PreVibrator), 0);
        EXPECT_EQ(icon(g, NameCode::UIVibrator), sl::SpriteKind::VibrationOff);
        g.tap(NameCode::UISettingBtn);
        EXPECT_EQ(g.vibrations(), 2u);
    }
    ScreensGame again({}, store);
    EXPECT_EQ(icon(again, NameCode::UIVibrator), sl::SpriteKind::VibrationOff);
    EXPECT_EQ(icon(again, NameCode::UISound), sl::SpriteKind::SoundOn);
    EXPECT_TRUE(folded(again));
    again.tap(NameCode::UISettingBtn);
    again.tap(NameCode::UIVibrator);  // turning it back on is silent: the pulse comes first
    EXPECT_EQ(again.vibrations(), 0u);
    // Vibration is on again by now, so this tap gives the first pulse of the new game.
    again.tap(NameCode::UISettingBtn);
    EXPECT_EQ(again.vibrations(), 1u);
}

TEST(SettingBtn, TheMenuKeepsItsFoldWhileTheGearIsHiddenForALevel) {
    ScreensGame g;
    g.run(0.4);
    g.tap(NameCode::UISettingBtn);
    g.tap("StartButton");
    g.run(0.2);
    EXPECT_FALSE(g.shown(NameCode::UISettingBtn));
    // Brings the gear back without going through the start screen. Hiding it had left the toggles'
    // scales as they were.
    UIManager::instance()->showSetBtn();
    EXPECT_TRUE(g.shown(NameCode::UISettingBtn));
    EXPECT_TRUE(unfolded(g));
}

}  // namespace
