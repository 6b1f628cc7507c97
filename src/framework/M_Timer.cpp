/*
 * Adds the clock's delta to the seconds on physics steps while isTimer is set, carries into
 * minutes at 60 and rewrites the labels. Show and Hide animate the owner's scale; both lead to
 * Init, which zeroes the count and stops it, so counting has to be switched on after Show.
 */
#include "framework/M_Timer.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace {

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

void M_Timer::onFirstFrame() {
    owner().setLocalScale(glm::vec3(0.0f));
    Init();
}

void M_Timer::onPhysicsStep() {
    if (!isTimer) return;
    second += scene().clock().delta();
    UpdateMinute();
}

void M_Timer::Init() {
    isTimer = false;
    minute = 0;
    second = 0;
    if (minuteText) minuteText->setText("00");
    if (secondText) secondText->setText("00");
}

void M_Timer::UpdateMinute() {
    const int whole = static_cast<int>(second);
    if (secondText) secondText->setText(twoDigits(whole));
    // The label shows 60 for the one step that completes a minute, then counting starts over.
    if (whole >= 60) {
        UpdateSecond();
        second = 0;
    }
}

void M_Timer::UpdateSecond() {
    ++minute;
    if (minuteText) minuteText->setText(twoDigits(minute));
}

// Drops the fraction of a second: 2 minutes and 5.7 seconds give 125.
int M_Timer::TotalTime() const {
    return static_cast<int>(second) + 60 * minute;
}

void M_Timer::Show() {
    auto& tweens = scene().service<sl::TweenEngine>();
    tweens.killTweensOf(owner());
    Init();
    tweens.scaleTo(owner(), glm::vec3(1.0f), 0.65f).ease(sl::EaseKind::OutCirc);
}

void M_Timer::Hide() {
    auto& tweens = scene().service<sl::TweenEngine>();
    tweens.killTweensOf(owner());
    // The completion runs later, so it holds a Ref and checks it in case the timer is gone by
    // then. Until it runs, isTimer is untouched and a running count goes on.
    sl::Ref<M_Timer> self(this);
    tweens.scaleTo(owner(), glm::vec3(0.0f), 0.65f).ease(sl::EaseKind::OutCirc).onComplete([self] {
        if (self) self->Init();
    });
}
