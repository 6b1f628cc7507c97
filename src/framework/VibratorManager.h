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
    static inline std::vector<std::function<void(bool)>> OnSwitch;
    static inline bool vibratorEnabled_ = false;
    static inline float timer = 0;
    static inline int vLevel = 0;
    static inline float fInterval = 0.1f;

    static bool vibratorEnable() { return vibratorEnabled_; }
    static void setVibratorEnable(bool value);
    static void trigger(int level);
    static void updateTrigger(int i, float interval);
    static void toggle() { setVibratorEnable(!vibratorEnabled_); }
    static void bindEvent(std::function<void(bool)> callback);

    // The device model string, e.g. "iPhone10,3"; the desktop has none.
    static inline std::string deviceModel;
    static bool isTablet();
    static bool hasRichHaptics();

  protected:
    void onCreate() override;
    void onFrame() override;
};

}  // namespace sl
