// The single entry point for vibration feedback: vibrates only while both the enable flag and the
// settings button's vibration switch are on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/RegisteredManager.h"
#include "framework/RunState.h"

namespace sl {

class VibratorManager : public RegisteredManager {
  public:
    // The run's vibration state (RunState.h).
    using Settings = VibratorSettings;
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
