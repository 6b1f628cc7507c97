#include "framework/VibratorManager.h"

#include <cctype>
#include <charconv>
#include <string_view>
#include <system_error>

#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/HapticKind.h"
#include "framework/HapticPatterns.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/RunState.h"
#include "platform/core/Scene.h"
#include "platform/haptics/HapticsService.h"

namespace sl {

void VibratorManager::onCreate() {
    // The lookup is kept by HapticPatterns and may be called after this manager is gone; the
    // handle then yields null.
    Ref<VibratorManager> self(this);
    HapticPatterns::setService(
        [self]() -> Vibrator* { return self ? self->scene().findService<HapticsService>() : nullptr; });
    // On when nothing is saved. Going through the setter also writes the value back and tells the
    // listeners.
    setVibratorEnable(DataStore::getInt(NameCode::VibratorEnable, 1) == 1);
}

VibratorManager::Settings& VibratorManager::settings() {
    return RunState::active().vibrator;
}

void VibratorManager::onFrame() {
    float& timer = settings().timer;
    if (timer > 0) timer -= scene().clock().delta();
}

void VibratorManager::setVibratorEnable(bool value) {
    settings().vibratorEnabled = value;
    DataStore::setInt(NameCode::VibratorEnable, value ? 1 : 0);
    for (const auto& listener : settings().onSwitch)
        if (listener) listener(value);
}

void VibratorManager::trigger(int level) {
    if (!settings().vibratorEnabled) return;
    // Feedback is a nicety: without the settings' manager, or without a device (the patterns
    // find none), nothing vibrates and the caller never hears of it.
    AudioManager* audio = ManagerRegistry::findManager<AudioManager>();
    if (!audio || audio->vibratorSwitch() != 1) return;
    if (level < 0 || level > static_cast<int>(HapticKind::Failure)) return;
    HapticPatterns::haptic(static_cast<HapticKind>(level));
}

void VibratorManager::updateTrigger(int i, float) {
    if (settings().timer > 0) return;
    trigger(i);
    // A fixed wait of 0.05 s, whatever interval the caller passes. It starts even when trigger was
    // refused by a switch.
    settings().timer = 0.05f;
}

void VibratorManager::bindEvent(std::function<void(bool)> callback) {
    Settings& s = settings();
    s.onSwitch.push_back(std::move(callback));
    // Calls the whole list, not just the new listener, so earlier ones hear the current value
    // again and must tolerate repeats.
    for (const auto& listener : s.onSwitch)
        if (listener) listener(s.vibratorEnabled);
}

bool VibratorManager::isTablet() {
    return settings().deviceModel.find("iPad") != std::string::npos;
}

bool VibratorManager::hasRichHaptics() {
    const std::string& deviceModel = settings().deviceModel;
    if (isTablet() || deviceModel.size() < 7) return false;
    // "iPhone10,3": the model number is characters 6 and 7, or 6 alone before a comma.
    std::string_view number(deviceModel);
    number = deviceModel[7] != ',' ? number.substr(6, 2) : number.substr(6, 1);
    // Read as the C library reads a number (leading blanks and a plus sign allowed); a model
    // string with no number there is a device without the engine.
    while (!number.empty() && std::isspace(static_cast<unsigned char>(number.front())))
        number.remove_prefix(1);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    int model = 0;
    return std::from_chars(number.data(), number.data() + number.size(), model).ec == std::errc() &&
           model > 8;
}

}  // namespace sl
