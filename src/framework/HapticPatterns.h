// Turns a kind of haptic feedback into calls of the phone's vibrator service: one-shots with an
// amplitude, or waveforms, with the fallback older Android versions need (API level 25 and lower
// take no amplitudes). On the desktop the vibrator service is the haptics module's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/HapticKind.h"
#include "platform/haptics/Vibrator.h"

namespace sl {

class HapticPatterns {
  public:
    static constexpr std::int64_t LightDuration = 20;
    static constexpr std::int64_t MediumDuration = 40;
    static constexpr std::int64_t HeavyDuration = 80;
    // The device's own plain buzz, as a phone gives for a vibration asked without details.
    static constexpr std::int64_t DefaultDuration = 400;
    static constexpr int LightAmplitude = 40;
    static constexpr int MediumAmplitude = 120;
    static constexpr int HeavyAmplitude = 255;
    static inline const std::vector<std::int64_t> _successPattern{0, 20, 20, 80};
    static inline const std::vector<int> _successPatternAmplitude{0, 40, 0, 255};
    static inline const std::vector<std::int64_t> _warningPattern{0, 80, 20, 40};
    static inline const std::vector<int> _warningPatternAmplitude{0, 255, 0, 120};
    static inline const std::vector<std::int64_t> _failurePattern{0, 40, 20, 40, 20, 80, 20, 20};
    static inline const std::vector<int> _failurePatternAmplitude{0, 120, 0, 120, 0, 255, 0, 40};
    // Finds the vibrator service; it answers null when the device has none (nothing vibrates
    // then). The vibration manager points it at its scene's haptics. One per run.
    static void setService(std::function<Vibrator*()> service);
    // The operating-system description, e.g. "Android OS 10 / API-29"; the desktop reports none.
    // One per run; setting it forgets the API level read from the previous one.
    static const std::string& operatingSystem();
    static void setOperatingSystem(std::string description);

    static void haptic(HapticKind type);
    static void vibrateDevice(std::int64_t milliseconds);
    static void vibrateDevice(std::int64_t milliseconds, int amplitude);
    static void vibrateDevice(const std::vector<std::int64_t>& pattern, int repeat);
    static void vibrateDevice(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                              int repeat);
    static void cancelDeviceVibrations();
    static int deviceApiLevel();
    static void vibrate() { vibrateDevice(MediumDuration); }
    // The device's default vibration: its plain buzz at its own strength.
    static void defaultVibration() { vibrateDevice(DefaultDuration); }
};

}  // namespace sl
