/*
 * Gates vibration requests and forwards the permitted ones to HapticPatterns. The state sits in a
 * per-run Settings, so the static methods work without a manager object, but onCreate must have
 * run to connect the haptics service and load the saved flag. updateTrigger is the throttled way
 * into trigger, and its wait runs down only in onFrame.
 */
#include "framework/VibratorManager.h"

#include <exception>

#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/HapticKind.h"
#include "framework/HapticPatterns.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "platform/core/RunContext.h"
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
    return RunContext::active<Settings>();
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
    try {
        if (!settings().vibratorEnabled) return;
        if (ManagerRegistry::getManager<AudioManager>().vibratorSwitch() != 1) return;
        // The cast below needs a value from 0 to Failure; other levels are ignored.
        if (level < 0 || level > static_cast<int>(HapticKind::Failure)) return;
        HapticPatterns::haptic(static_cast<HapticKind>(level));
    } catch (const std::exception&) {
        // Feedback is a nicety: a missing manager or device never reaches the caller.
    }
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
    // At least 7 characters are needed for substr(6); with exactly 7, index 7 reads the string's
    // terminating null, which is not a comma.
    if (isTablet() || deviceModel.size() < 7) return false;
    // "iPhone10,3": the model number is characters 6 and 7, or 6 alone before a comma.
    std::string number = deviceModel[7] != ',' ? deviceModel.substr(6, 2) : deviceModel.substr(6, 1);
    try {
        // "iPhone10,3" yields 10 and passes; "iPhone8,1" yields 8 and does not. Text that is no
        // number makes stoi throw, which counts as no.
        return std::stoi(number) > 8;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace sl
