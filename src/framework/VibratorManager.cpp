#include "framework/VibratorManager.h"

#include <exception>

#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/HapticKind.h"
#include "framework/HapticPatterns.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "platform/core/Scene.h"
#include "platform/haptics/HapticsService.h"

namespace sl {

void VibratorManager::onCreate() {
    Ref<VibratorManager> self(this);
    HapticPatterns::service = [self]() -> Vibrator* {
        return self ? self->scene().findService<HapticsService>() : nullptr;
    };
    setVibratorEnable(DataStore::getInt(NameCode::VibratorEnable, 1) == 1);
}

void VibratorManager::onFrame() {
    if (timer > 0) timer -= scene().clock().delta();
}

void VibratorManager::setVibratorEnable(bool value) {
    vibratorEnabled_ = value;
    DataStore::setInt(NameCode::VibratorEnable, value ? 1 : 0);
    for (const auto& listener : OnSwitch)
        if (listener) listener(value);
}

void VibratorManager::trigger(int level) {
    try {
        if (!vibratorEnabled_) return;
        if (ManagerRegistry::getManager<AudioManager>().vibratorSwitch() != 1) return;
        if (level < 0 || level > static_cast<int>(HapticKind::Failure)) return;
        HapticPatterns::haptic(static_cast<HapticKind>(level));
    } catch (const std::exception&) {
        // Feedback is a nicety: a missing manager or device never reaches the caller.
    }
}

void VibratorManager::updateTrigger(int i, float) {
    if (timer > 0) return;
    trigger(i);
    timer = 0.05f;
}

void VibratorManager::bindEvent(std::function<void(bool)> callback) {
    OnSwitch.push_back(std::move(callback));
    for (const auto& listener : OnSwitch)
        if (listener) listener(vibratorEnabled_);
}

bool VibratorManager::isTablet() {
    return deviceModel.find("iPad") != std::string::npos;
}

bool VibratorManager::hasRichHaptics() {
    if (isTablet() || deviceModel.size() < 7) return false;
    // "iPhone10,3": the model number is characters 6 and 7, or 6 alone before a comma.
    std::string number = deviceModel[7] != ',' ? deviceModel.substr(6, 2) : deviceModel.substr(6, 1);
    try {
        return std::stoi(number) > 8;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace sl
