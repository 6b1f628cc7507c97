/*
 * Adds up game time in physics steps while isTimer_ is set and writes it to the two labels. show
 * and hide animate the object's scale and reset the count through init, which also stops counting,
 * so setIsTimer(true) has to come after show.
 */
#include "framework/Stopwatch.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

namespace {

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

void Stopwatch::onFirstFrame() {
    owner().setLocalScale(glm::vec3(0.0f));
    init();
}

void Stopwatch::onPhysicsStep() {
    if (!isTimer_) return;
    second += scene().clock().delta();
    updateMinute();
}

void Stopwatch::init() {
    isTimer_ = false;
    minute = 0;
    second = 0;
    if (minuteText) minuteText->setText("00");
    if (secondText) secondText->setText("00");
}

void Stopwatch::updateMinute() {
    // Cut, not rounded: 59.9 still shows 59.
    const int whole = static_cast<int>(second);
    if (secondText) secondText->setText(twoDigits(whole));
    // The label shows 60 for the one step that completes a minute, then counting starts over.
    if (whole >= 60) {
        updateSecond();
        second = 0;
    }
}

void Stopwatch::updateSecond() {
    ++minute;
    if (minuteText) minuteText->setText(twoDigits(minute));
}

int Stopwatch::totalTime() const {
    // Whole seconds only: 2 minutes and 5.7 seconds give 125.
    return static_cast<int>(second) + 60 * minute;
}

void Stopwatch::show() {
    auto& tweens = scene().service<TweenEngine>();
    // Stops a hide still in progress, so two tweens do not pull the scale in opposite directions.
    tweens.killTweensOf(owner());
    init();
    tweens.scaleTo(owner(), glm::vec3(1.0f), 0.65f).ease(EaseKind::OutCirc);
}

void Stopwatch::hide() {
    auto& tweens = scene().service<TweenEngine>();
    tweens.killTweensOf(owner());
    Ref<Stopwatch> self(this);
    // The reset waits for the end of the shrink, so the labels keep their time while still
    // visible; the handle covers a stopwatch destroyed before then.
    tweens.scaleTo(owner(), glm::vec3(0.0f), 0.65f).ease(EaseKind::OutCirc).onComplete([self] {
        if (self) self->init();
    });
}

}  // namespace sl
