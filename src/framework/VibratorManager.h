// The single entry point for vibration feedback: vibrates only while both the enable flag and the
// settings button's vibration switch are on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/RegisteredManager.h"

namespace sl {

class VibratorManager : public RegisteredManager {
  public:
    // The run's vibration state; every field is class-wide in the game's terms.
    struct Settings {
        std::vector<std::function<void(bool)>> onSwitch;
        bool vibratorEnabled = false;
        // Time left before `updateTrigger` may vibrate again.
        float timer = 0;
        int vLevel = 0;
        float fInterval = 0.1f;
        // The device model string, e.g. "iPhone10,3"; the desktop has none.
        std::string deviceModel;
    };
    static Settings& settings();

    static bool vibratorEnable() { return settings().vibratorEnabled; }
    static void setVibratorEnable(bool value);
    static void trigger(int level);
    static void updateTrigger(int i, float interval);
    static void toggle() { setVibratorEnable(!vibratorEnable()); }
    static void bindEvent(std::function<void(bool)> callback);

    static bool isTablet();
    static bool hasRichHaptics();

  protected:
    void onCreate() override;
    void onFrame() override;
};

}  // namespace sl
