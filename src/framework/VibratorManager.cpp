#include "framework/VibratorManager.h"

#include <exception>

#include "framework/AndroidTaptic.h"
#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/FuncManager.h"
#include "framework/HapticTypes.h"
#include "framework/NameCode.h"
#include "platform/core/Scene.h"
#include "platform/haptics/HapticsService.h"

void VibratorManager::onCreate() {
    sl::Ref<VibratorManager> self(this);
    AndroidTaptic::service = [self]() -> sl::Vibrator* {
        return self ? self->scene().findService<sl::HapticsService>() : nullptr;
    };
    VibratorEnable(DataStore::GetInt(NameCode::VibratorEnable, 1) == 1);
}

void VibratorManager::onFrame() {
    if (timer > 0) timer -= scene().clock().delta();
}

void VibratorManager::VibratorEnable(bool value) {
    vibratorEnable = value;
    DataStore::SetInt(NameCode::VibratorEnable, value ? 1 : 0);
    for (const auto& listener : OnSwitch)
        if (listener) listener(value);
}

void VibratorManager::Trigger(int level) {
    try {
        if (!vibratorEnable) return;
        if (FuncManager::GetManager<AudioManager>().vibratorSwitch() != 1) return;
        if (level < 0 || level > static_cast<int>(HapticTypes::Failure)) return;
        AndroidTaptic::Haptic(static_cast<HapticTypes>(level));
    } catch (const std::exception&) {
        // Feedback is a nicety: a missing manager or device never reaches the caller.
    }
}

void VibratorManager::UpdateTrigger(int i, float) {
    if (timer > 0) return;
    Trigger(i);
    timer = 0.05f;
}

void VibratorManager::BindEvent(std::function<void(bool)> callback) {
    OnSwitch.push_back(std::move(callback));
    for (const auto& listener : OnSwitch)
        if (listener) listener(vibratorEnable);
}

bool VibratorManager::IsiPad() {
    return deviceModel.find("iPad") != std::string::npos;
}

bool VibratorManager::IsTapticEngine() {
    if (IsiPad() || deviceModel.size() < 7) return false;
    // "iPhone10,3": the model number is characters 6 and 7, or 6 alone before a comma.
    std::string number = deviceModel[7] != ',' ? deviceModel.substr(6, 2) : deviceModel.substr(6, 1);
    try {
        return std::stoi(number) > 8;
    } catch (const std::exception&) {
        return false;
    }
}
