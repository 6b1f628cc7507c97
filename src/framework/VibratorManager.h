// The single entry point for vibration feedback: vibrates only while both the enable flag and the
// settings button's vibration switch are on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/BaseFuncManager.h"

class VibratorManager : public BaseFuncManager {
  public:
    static inline std::vector<std::function<void(bool)>> OnSwitch;
    static inline bool vibratorEnable = false;
    static inline float timer = 0;
    static inline int vLevel = 0;
    static inline float fInterval = 0.1f;

    static bool VibratorEnable() { return vibratorEnable; }
    static void VibratorEnable(bool value);
    static void Trigger(int level);
    static void UpdateTrigger(int i, float interval);
    static void Switch() { VibratorEnable(!vibratorEnable); }
    static void BindEvent(std::function<void(bool)> callback);

    // The device model string, e.g. "iPhone10,3"; the desktop has none.
    static inline std::string deviceModel;
    static bool IsiPad();
    static bool IsTapticEngine();

  protected:
    void onCreate() override;
    void onFrame() override;
};
