/*
 * Sends vibrations to a Vibrator that is looked up afresh for each call; with no service set, or
 * one that returns null, the call does nothing. Haptic picks the duration or pattern and its
 * amplitudes for a type and hands them to the AndroidVibrate overloads, which drop the amplitudes
 * on devices at or below the level limit.
 */
#include "framework/AndroidTaptic.h"

#include <charconv>

namespace {

sl::Vibrator* vibratorNow() {
    return AndroidTaptic::service ? AndroidTaptic::service() : nullptr;
}

// Without amplitude control a level-25 device takes the timings alone.
constexpr int kLastLevelWithoutAmplitudes = 25;

}  // namespace

int AndroidTaptic::AndroidSDKVersion() {
    // -1 marks a level not worked out yet; once it is kept, a later change of operatingSystem has
    // no effect.
    if (_sdkVersion != -1) return _sdkVersion;
    const auto dash = operatingSystem.find('-');
    int level = 0;
    if (dash != std::string::npos) {
        // Three characters after the first dash are enough: "API-28 (" gives "28 ", and parsing
        // stops at the space with 28. Without a digit there, level stays 0 and the device counts
        // as one without amplitudes.
        const std::string digits = operatingSystem.substr(dash + 1, 3);
        std::from_chars(digits.data(), digits.data() + digits.size(), level);
    }
    // A desktop (no description) has every modern capability.
    _sdkVersion = dash == std::string::npos ? 1000 : level;
    return _sdkVersion;
}

void AndroidTaptic::AndroidVibrate(std::int64_t milliseconds) {
    if (auto* vibrator = vibratorNow()) vibrator->vibrate(milliseconds);
}

void AndroidTaptic::AndroidVibrate(std::int64_t milliseconds, int amplitude) {
    auto* vibrator = vibratorNow();
    if (!vibrator) return;
    if (AndroidSDKVersion() <= kLastLevelWithoutAmplitudes)
        vibrator->vibrate(milliseconds);
    else
        vibrator->vibrate(milliseconds, amplitude);
}

void AndroidTaptic::AndroidVibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (auto* vibrator = vibratorNow()) vibrator->vibratePattern(pattern, repeat);
}

void AndroidTaptic::AndroidVibrate(const std::vector<std::int64_t>& pattern,
                                   const std::vector<int>& amplitudes, int repeat) {
    auto* vibrator = vibratorNow();
    if (!vibrator) return;
    if (AndroidSDKVersion() <= kLastLevelWithoutAmplitudes)
        vibrator->vibratePattern(pattern, repeat);
    else
        vibrator->vibrateWaveform(pattern, amplitudes, repeat);
}

void AndroidTaptic::AndroidCancelVibrations() {
    if (auto* vibrator = vibratorNow()) vibrator->cancel();
}

void AndroidTaptic::Haptic(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection:
        case HapticTypes::LightImpact:
            AndroidVibrate(LightDuration, LightAmplitude);
            break;
        case HapticTypes::MediumImpact:
            AndroidVibrate(MediumDuration, MediumAmplitude);
            break;
        case HapticTypes::HeavyImpact:
            AndroidVibrate(HeavyDuration, HeavyAmplitude);
            break;
        case HapticTypes::Success:
            // A repeat of -1 is Android's value for playing a pattern once instead of looping it.
            AndroidVibrate(_successPattern, _successPatternAmplitude, -1);
            break;
        case HapticTypes::Warning:
            AndroidVibrate(_warningPattern, _warningPatternAmplitude, -1);
            break;
        case HapticTypes::Failure:
            AndroidVibrate(_failurePattern, _failurePatternAmplitude, -1);
            break;
    }
}
