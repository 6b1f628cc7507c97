// Vibration feedback: both switches gate it, the levels map to one-shots, older Android versions take
// the timings alone, and the switches are stored.
#include <gtest/gtest.h>

#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/HapticPatterns.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/VibratorManager.h"
#include "platform/audio/AudioService.h"
#include "platform/core/RunContext.h"
#include "platform/core/Scene.h"
#include "platform/haptics/HapticsService.h"

using namespace sl;

namespace {

using Kind = sl::VibrationCall::Kind;

// The scene exists as soon as the fixture does, so a test can store values in its run before
// build(). The services and managers come only with build(); until then haptics_ and audio_ are
// null and calls() must not be used.
class Vibration : public ::testing::Test {
  protected:
    // The managers as the game's scene holds them, after one frame; what a test stores or sets
    // before is in place when they start.
    void build() {
        // Both services are added before the managers are created, so they are there when the
        // managers start on the first frame.
        haptics_ = &scene_->addService<sl::HapticsService>();
        audio_ = &scene_->addService<sl::AudioService>();
        scene_->instantiate(sl::Template{"Managers", [](sl::SceneObject& root) {
                                             root.add<ManagerRegistry>();
                                             root.createChild("Audio").add<AudioManager>();
                                             root.createChild("Vibrator").add<VibratorManager>();
                                         }});
        scene_->frame(1.0 / 60);
    }
    // Refers to the recorder's own list, so a later trigger or clear() shows through it.
    const std::vector<sl::VibrationCall>& calls() const { return haptics_->recorder().calls(); }

    std::unique_ptr<sl::Scene> scene_ = std::make_unique<sl::Scene>();
    sl::HapticsService* haptics_ = nullptr;
    sl::AudioService* audio_ = nullptr;
};

TEST_F(Vibration, TheSettingsSwitchOffOrAnUnknownLevelTouchesNothing) {
    DataStore::setInt(NameCode::PreVibrator, 0);
    build();
    VibratorManager::trigger(0);
    EXPECT_EQ(haptics_->recorder().count(), 0u);

    DataStore::setInt(NameCode::PreVibrator, 1);
    // The audio manager holds the switch in a field of its own, so the test changes that field as
    // well as the stored flag.
    ManagerRegistry::getManager<AudioManager>()._vibratorSwitch = -1;
    // The switch is on by now, so an empty recorder can only be due to the level. The trigger(0)
    // that follows proves that the way was open.
    VibratorManager::trigger(7);
    EXPECT_EQ(haptics_->recorder().count(), 0u);
    VibratorManager::trigger(0);
    EXPECT_EQ(haptics_->recorder().count(), 1u);
}

TEST_F(Vibration, TheGamesLevelsAreALightOneShot) {
    build();
    for (int level : {0, 1}) {
        // Cleared for each level, so that one call, at index 0, belongs to this trigger alone.
        haptics_->recorder().clear();
        VibratorManager::trigger(level);
        ASSERT_EQ(calls().size(), 1u) << level;
        EXPECT_EQ(calls()[0].kind, Kind::OneShot) << level;
        EXPECT_EQ(calls()[0].milliseconds, 20) << level;
        EXPECT_EQ(calls()[0].amplitude, 40) << level;
    }
}

// The same success waveform is played under two system strings. At level 25 its amplitudes are the
// ones patternAmplitudes gives for the pattern's length; at level 29 they are the pattern's own.
// The timings are the same in both.
TEST_F(Vibration, ASuccessCarriesAmplitudesOnlyAboveApiLevel25) {
    struct Case {
        const char* system;
        std::vector<int> amplitudes;
    };
    const Case cases[] = {
        {"Android OS 7.1 / API-25", sl::Vibrator::patternAmplitudes(HapticPatterns::_successPattern.size())},
        {"Android OS 10 / API-29", HapticPatterns::_successPatternAmplitude},
    };
    build();
    for (const Case& c : cases) {
        // Changed after build() and between triggers: the new version counts from the next
        // trigger, with no need to start the managers again.
        HapticPatterns::setOperatingSystem(c.system);
        haptics_->recorder().clear();
        VibratorManager::trigger(static_cast<int>(HapticKind::Success));
        ASSERT_EQ(calls().size(), 1u) << c.system;
        EXPECT_EQ(calls()[0].kind, Kind::Waveform) << c.system;
        EXPECT_EQ(calls()[0].timings, HapticPatterns::_successPattern) << c.system;
        EXPECT_EQ(calls()[0].amplitudes, c.amplitudes) << c.system;
        // On Android a repeat index of -1 plays the waveform once.
        EXPECT_EQ(calls()[0].repeat, -1) << c.system;
    }
    // Taken from the last case's string: the number after "API-", not the release number 10.
    EXPECT_EQ(HapticPatterns::deviceApiLevel(), 29);
}

TEST_F(Vibration, OnApiLevel25AOneShotIsTheDurationAlone) {
    HapticPatterns::setOperatingSystem("Android OS 7.1 / API-25");
    build();
    VibratorManager::trigger(0);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].milliseconds, 20);
    // The duration stays at the 20 ms of a light one-shot; only its amplitude of 40 gives way to
    // the default.
    EXPECT_EQ(calls()[0].amplitude, sl::Vibrator::kDefaultAmplitude);
}

TEST_F(Vibration, TheDefaultVibrationIsThePlainBuzzAtTheDevicesStrength) {
    build();
    // Called directly and not through trigger, so no level is mapped here.
    HapticPatterns::defaultVibration();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].milliseconds, HapticPatterns::DefaultDuration);
    EXPECT_EQ(calls()[0].amplitude, sl::Vibrator::kDefaultAmplitude);
}

TEST_F(Vibration, DisablingStoresTheFlagTellsListenersAndSilences) {
    build();
    EXPECT_TRUE(VibratorManager::vibratorEnable());
    std::vector<bool> heard;
    VibratorManager::bindEvent([&heard](bool on) { heard.push_back(on); });
    VibratorManager::setVibratorEnable(false);
    EXPECT_EQ(DataStore::getInt(NameCode::VibratorEnable, 1), 0);
    // The listener hears the current state at once on being bound, which is the true, and then the
    // change to false.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // The settings switch under PreVibrator was not touched, so the VibratorEnable flag alone is
    // enough to silence the trigger.
    VibratorManager::trigger(0);
    EXPECT_EQ(haptics_->recorder().count(), 0u);
}

TEST_F(Vibration, WithoutTheSettingsManagerNothingVibratesOrSoundsAndNothingIsRaised) {
    // Does not use build(): this tree has no AudioManager, and the scene gets neither a haptics
    // nor an audio service. With no recorder to look at, the test checks only that no exception
    // comes out.
    scene_->instantiate(sl::Template{"Managers", [](sl::SceneObject& root) {
                                         root.add<ManagerRegistry>();
                                         root.createChild("Vibrator").add<VibratorManager>();
                                     }});
    scene_->frame(1.0 / 60);
    EXPECT_NO_THROW(VibratorManager::trigger(0));
    EXPECT_NO_THROW(AudioManager::effect(sl::BuiltInClip::Tap));
}

TEST(DeviceModel, TheTapticEngineComesWithModelNineAndLaterPhones) {
    struct Case {
        const char* model;
        bool rich;
    };
    sl::RunContext run;
    // The number before the comma decides: 9 and 10 pass, 8 does not. A space before it is
    // accepted. "iPad13,1" has a high enough number but is no phone, and "iPhoneX" and "iPhone"
    // have no number to compare.
    for (Case c : {Case{"iPhone10,3", true}, Case{"iPhone9,1", true}, Case{"iPhone8,1", false},
                   Case{"iPhone 9,1", true}, Case{"iPad13,1", false}, Case{"iPhoneX", false},
                   Case{"iPhone", false}, Case{"", false}, Case{"SM-G991B", false}}) {
        VibratorManager::settings().deviceModel = c.model;
        EXPECT_EQ(VibratorManager::hasRichHaptics(), c.rich) << c.model;
    }
}

TEST_F(Vibration, TheSoundSwitchIsStoredAndMutesTheAudio) {
    build();
    auto& audio = ManagerRegistry::getManager<AudioManager>();
    EXPECT_EQ(audio.soundSwitch(), 1);
    EXPECT_FALSE(audio_->muted());
    // With an argument soundSwitch sets the switch, without one it reads it. Setting has to reach
    // both the store and the audio service, which the next two checks look at separately.
    audio.soundSwitch(0);
    EXPECT_EQ(DataStore::getInt(NameCode::PreSound, 1), 0);
    EXPECT_TRUE(audio_->muted());
    audio.soundSwitch(1);
    // The default here is 0, the opposite of what is expected, so a write that never happened
    // would show.
    EXPECT_EQ(DataStore::getInt(NameCode::PreSound, 0), 1);
    EXPECT_FALSE(audio_->muted());
}

}  // namespace
