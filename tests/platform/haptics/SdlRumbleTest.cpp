// Rumble through a virtual game controller (SDL's haptic API does not see virtual controllers,
// but controller rumble reaches the virtual pad's callback).
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/core/Scene.h"
#include "platform/haptics/HapticsService.h"
#include "platform/haptics/SdlRumbleVibrator.h"

using namespace sl;

namespace {

std::vector<int> g_rumbles;  // the low-motor strength of every rumble the pad received

int onRumble(void*, Uint16 low, Uint16 high) {
    EXPECT_EQ(low, high) << "both motors get the same strength";
    g_rumbles.push_back(low);
    return 0;
}

class SdlRumbleTest : public ::testing::Test {
  protected:
    int pad = -1;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        g_rumbles.clear();
    }
    void TearDown() override {
        if (pad >= 0) SDL_JoystickDetachVirtual(pad);
        SDL_Quit();
    }
    void attachPad() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        desc.Rumble = onRumble;
        pad = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(pad, 0) << SDL_GetError();
    }
};

TEST_F(SdlRumbleTest, OneShotsAndWaveformsRumbleTheControllerAtAmplitudeOver255) {
    attachPad();
    Scene scene;
    auto& haptics = scene.addService<HapticsService>();
    haptics.setBackend(std::make_unique<SdlRumbleVibrator>());
    ASSERT_TRUE(haptics.hasVibrator());
    EXPECT_TRUE(haptics.hasAmplitudeControl());

    haptics.vibrate(20, 40);
    haptics.vibrate(20);  // the default amplitude is full strength
    EXPECT_EQ(g_rumbles, (std::vector<int>{40 * 257, 0xFFFF}));

    g_rumbles.clear();
    haptics.vibrateWaveform({0, 20, 20, 80}, {0, 40, 0, 255}, -1);
    for (int i = 0; i < 13; ++i) scene.frame(0.01);  // 130 ms, past the 120 ms it lasts
    EXPECT_EQ(g_rumbles, (std::vector<int>{40 * 257, 0, 0xFFFF, 0})) << "segment by segment, then off";

    g_rumbles.clear();
    haptics.vibrateWaveform({100}, {120}, 0);
    haptics.cancel();
    EXPECT_EQ(g_rumbles, (std::vector<int>{120 * 257, 0}));
}

TEST_F(SdlRumbleTest, WithoutAControllerThereIsNoVibratorUntilOneIsPluggedIn) {
    SdlRumbleVibrator rumble;
    EXPECT_FALSE(rumble.hasVibrator());
    rumble.vibrate(20, 40);  // nothing to rumble, and no harm
    attachPad();
    EXPECT_TRUE(rumble.hasVibrator());
    rumble.vibrate(20, 40);
    EXPECT_EQ(g_rumbles, std::vector<int>{40 * 257});
}

}  // namespace
