/*
 * Turns kinds of feedback into vibrator calls suited to the device. A kind selects a duration and
 * strength or a pattern, and the vibrateDevice overloads fetch the vibrator anew through the run's
 * service and drop the strengths on older API levels. With no service, or one that returns null, a
 * request does nothing. The API level is parsed from the system description on first need and
 * cached until the description is set again.
 */
#include "framework/HapticPatterns.h"

#include <charconv>

#include "framework/RunState.h"

namespace sl {

namespace {

HapticDevice& device() {
    return RunState::active().haptics;
}

Vibrator* vibratorNow() {
    // Calling an empty std::function would throw, so it is tested first.
    const auto& service = device().service;
    return service ? service() : nullptr;
}

// Without amplitude control a level-25 device takes the timings alone.
constexpr int kLastLevelWithoutAmplitudes = 25;

}  // namespace

void HapticPatterns::setService(std::function<Vibrator*()> service) {
    device().service = std::move(service);
}

const std::string& HapticPatterns::operatingSystem() {
    return device().operatingSystem;
}

void HapticPatterns::setOperatingSystem(std::string description) {
    HapticDevice& d = device();
    d.operatingSystem = std::move(description);
    // -1 marks the level as not yet read, so the next query parses the new description.
    d.apiLevel = -1;
}

int HapticPatterns::deviceApiLevel() {
    HapticDevice& d = device();
    if (d.apiLevel != -1) return d.apiLevel;
    const auto dash = d.operatingSystem.find('-');
    int level = 0;
    if (dash != std::string::npos) {
        // Takes up to three characters after the first dash: from "API-29 " it cuts "29 ", where
        // from_chars stops at the space and yields 29. Text that is no number leaves the level at
        // 0.
        const std::string digits = d.operatingSystem.substr(dash + 1, 3);
        std::from_chars(digits.data(), digits.data() + digits.size(), level);
    }
    // A desktop (no description) has every modern capability.
    d.apiLevel = dash == std::string::npos ? 1000 : level;
    return d.apiLevel;
}

void HapticPatterns::vibrateDevice(std::int64_t milliseconds) {
    if (auto* vibrator = vibratorNow()) vibrator->vibrate(milliseconds);
}

void HapticPatterns::vibrateDevice(std::int64_t milliseconds, int amplitude) {
    auto* vibrator = vibratorNow();
    if (!vibrator) return;
    // Level 25 still gets the duration alone; 26 is the first to receive the amplitude.
    if (deviceApiLevel() <= kLastLevelWithoutAmplitudes)
        vibrator->vibrate(milliseconds);
    else
        vibrator->vibrate(milliseconds, amplitude);
}

void HapticPatterns::vibrateDevice(const std::vector<std::int64_t>& pattern, int repeat) {
    if (auto* vibrator = vibratorNow()) vibrator->vibratePattern(pattern, repeat);
}

void HapticPatterns::vibrateDevice(const std::vector<std::int64_t>& pattern,
                                   const std::vector<int>& amplitudes, int repeat) {
    auto* vibrator = vibratorNow();
    if (!vibrator) return;
    if (deviceApiLevel() <= kLastLevelWithoutAmplitudes)
        vibrator->vibratePattern(pattern, repeat);
    else
        vibrator->vibrateWaveform(pattern, amplitudes, repeat);
}

void HapticPatterns::cancelDeviceVibrations() {
    if (auto* vibrator = vibratorNow()) vibrator->cancel();
}

void HapticPatterns::haptic(HapticKind type) {
    switch (type) {
        // Selection has no pattern of its own and feels the same as a light impact.
        case HapticKind::Selection:
        case HapticKind::LightImpact:
            vibrateDevice(LightDuration, LightAmplitude);
            break;
        case HapticKind::MediumImpact:
            vibrateDevice(MediumDuration, MediumAmplitude);
            break;
        case HapticKind::HeavyImpact:
            vibrateDevice(HeavyDuration, HeavyAmplitude);
            break;
        case HapticKind::Success:
            // On Android a repeat of -1 plays the pattern once.
            vibrateDevice(_successPattern, _successPatternAmplitude, -1);
            break;
        case HapticKind::Warning:
            vibrateDevice(_warningPattern, _warningPatternAmplitude, -1);
            break;
        case HapticKind::Failure:
            vibrateDevice(_failurePattern, _failurePatternAmplitude, -1);
            break;
    }
}

}  // namespace sl
