// Vibration feedback: both switches gate it, the levels map to one-shots, older Android versions take
// the timings alone, and the switches are stored.
#include <gtest/gtest.h>

#include "framework/AndroidTaptic.h"
#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/FuncManager.h"
#include "framework/NameCode.h"
#include "framework/VibratorManager.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"
#include "platform/haptics/HapticsService.h"

namespace {

using Kind = sl::VibrationCall::Kind;

class Vibration : public ::testing::Test {
  protected:
    void SetUp() override {
        DataStore::Bind(std::make_shared<sl::Prefs>());
        AndroidTaptic::_sdkVersion = -1;
        AndroidTaptic::operatingSystem.clear();
    }
    void TearDown() override {
        scene_.reset();
        VibratorManager::OnSwitch.clear();
        VibratorManager::vibratorEnable = false;
        VibratorManager::timer = 0;
        AndroidTaptic::service = nullptr;
        AndroidTaptic::_sdkVersion = -1;
        AndroidTaptic::operatingSystem.clear();
        DataStore::Bind(nullptr);
    }

    // The managers as the game's scene holds them, after one frame.
    void build() {
        scene_ = std::make_unique<sl::Scene>();
        haptics_ = &scene_->addService<sl::HapticsService>();
        audio_ = &scene_->addService<sl::AudioService>();
        scene_->instantiate(sl::Template{"Managers", [](sl::SceneObject& root) {
                                             root.add<FuncManager>();
                                             root.createChild("Audio").add<AudioManager>();
                                             root.createChild("Vibrator").add<VibratorManager>();
                                         }});
        scene_->frame(1.0 / 60);
    }
    const std::vector<sl::VibrationCall>& calls() const { return haptics_->recorder().calls(); }

    std::unique_ptr<sl::Scene> scene_;
    sl::HapticsService* haptics_ = nullptr;
    sl::AudioService* audio_ = nullptr;
};

TEST_F(Vibration, TheSettingsSwitchOffOrAnUnknownLevelTouchesNothing) {
    DataStore::SetInt(NameCode::PreVibrator, 0);
    build();
    VibratorManager::Trigger(0);
    EXPECT_EQ(haptics_->recorder().count(), 0u);

    DataStore::SetInt(NameCode::PreVibrator, 1);
    FuncManager::GetManager<AudioManager>()._vibratorSwitch = -1;
    VibratorManager::Trigger(7);
    EXPECT_EQ(haptics_->recorder().count(), 0u);
    VibratorManager::Trigger(0);
    EXPECT_EQ(haptics_->recorder().count(), 1u);
}

TEST_F(Vibration, TheGamesLevelsAreALightOneShot) {
    build();
    for (int level : {0, 1}) {
        haptics_->recorder().clear();
        VibratorManager::Trigger(level);
        ASSERT_EQ(calls().size(), 1u) << level;
        EXPECT_EQ(calls()[0].kind, Kind::OneShot) << level;
        EXPECT_EQ(calls()[0].milliseconds, 20) << level;
        EXPECT_EQ(calls()[0].amplitude, 40) << level;
    }
}

TEST_F(Vibration, ASuccessCarriesAmplitudesOnlyAboveApiLevel25) {
    struct Case {
        const char* system;
        std::vector<int> amplitudes;
    };
    const Case cases[] = {
        {"Android OS 7.1 / API-25", sl::Vibrator::patternAmplitudes(AndroidTaptic::_successPattern.size())},
        {"Android OS 10 / API-29", AndroidTaptic::_successPatternAmplitude},
    };
    build();
    for (const Case& c : cases) {
        AndroidTaptic::operatingSystem = c.system;
        AndroidTaptic::_sdkVersion = -1;
        haptics_->recorder().clear();
        VibratorManager::Trigger(static_cast<int>(HapticTypes::Success));
        ASSERT_EQ(calls().size(), 1u) << c.system;
        EXPECT_EQ(calls()[0].kind, Kind::Waveform) << c.system;
        EXPECT_EQ(calls()[0].timings, AndroidTaptic::_successPattern) << c.system;
        EXPECT_EQ(calls()[0].amplitudes, c.amplitudes) << c.system;
        EXPECT_EQ(calls()[0].repeat, -1) << c.system;
    }
    EXPECT_EQ(AndroidTaptic::AndroidSDKVersion(), 29);
}

TEST_F(Vibration, OnApiLevel25AOneShotIsTheDurationAlone) {
    AndroidTaptic::operatingSystem = "Android OS 7.1 / API-25";
    build();
    VibratorManager::Trigger(0);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].milliseconds, 20);
    EXPECT_EQ(calls()[0].amplitude, sl::Vibrator::kDefaultAmplitude);
}

TEST_F(Vibration, DisablingStoresTheFlagTellsListenersAndSilences) {
    build();
    EXPECT_TRUE(VibratorManager::VibratorEnable());
    std::vector<bool> heard;
    VibratorManager::BindEvent([&heard](bool on) { heard.push_back(on); });
    VibratorManager::VibratorEnable(false);
    EXPECT_EQ(DataStore::GetInt(NameCode::VibratorEnable, 1), 0);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    VibratorManager::Trigger(0);
    EXPECT_EQ(haptics_->recorder().count(), 0u);
}

TEST_F(Vibration, TheSoundSwitchIsStoredAndMutesTheAudio) {
    build();
    auto& audio = FuncManager::GetManager<AudioManager>();
    EXPECT_EQ(audio.soundSwitch(), 1);
    EXPECT_FALSE(audio_->muted());
    audio.soundSwitch(0);
    EXPECT_EQ(DataStore::GetInt(NameCode::PreSound, 1), 0);
    EXPECT_TRUE(audio_->muted());
    audio.soundSwitch(1);
    EXPECT_EQ(DataStore::GetInt(NameCode::PreSound, 0), 1);
    EXPECT_FALSE(audio_->muted());
}

}  // namespace
