/*
 * Implements tween handles as a thin layer over the engine's store. Each operation looks its tween
 * up again through data() and does nothing when that returns null, so no handle keeps a pointer to
 * tween data. Simple options are written straight into the data, while killing, restarting and
 * building sequences go through the store.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenStore.h"

namespace sl {

TweenHandle::TweenHandle(TweenEngine& engine, std::uint32_t slot, std::uint32_t generation)
    : engine_(engine), slot_(slot), generation_(generation) {}

// Both the engine and the tween may be gone. The generation must match as well as the slot, so an
// old handle does not reach a different tween in the same slot.
tween_detail::TweenData* TweenHandle::data() const {
    TweenEngine* engine = engine_.get();
    return engine ? engine->store().find(slot_, generation_) : nullptr;
}

bool TweenHandle::alive() const {
    return data() != nullptr;
}

bool TweenHandle::playing() const {
    const auto* t = data();
    return t && !t->paused && !t->finished;
}

float TweenHandle::duration() const {
    const auto* t = data();
    return t ? t->duration : 0.0f;
}

double TweenHandle::elapsed() const {
    const auto* t = data();
    return t ? t->elapsed : 0.0;
}

void TweenHandle::kill() {
    // The store's kill() takes the slot alone, so the generation check in data() has to come
    // first.
    if (data()) engine_->store().kill(slot_);
}

void TweenHandle::setDelay(float seconds) {
    if (auto* t = data()) t->delay = seconds > 0 ? seconds : 0.0f;
}

void TweenHandle::setLoops(int count) {
    // Any negative count becomes -1, and 0 is raised to a single run: -5 gives -1, 0 gives 1, 3
    // stays 3.
    if (auto* t = data()) t->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
}

void TweenHandle::setOnComplete(std::function<void()> call) {
    if (auto* t = data()) t->onComplete = std::move(call);
}

void TweenHandle::setOnLoop(std::function<void()> call) {
    if (auto* t = data()) t->onLoop = std::move(call);
}

void TweenHandle::setTimeBase(bool unscaled) {
    if (auto* t = data()) t->unscaled = unscaled;
}

void TweenHandle::setKeepAfterEnd(bool keep) {
    if (auto* t = data()) t->keepAfterEnd = keep;
}

void TweenHandle::setPaused(bool paused) {
    if (auto* t = data()) t->paused = paused;
}

void TweenHandle::doRestart() {
    if (data()) engine_->store().restart(slot_);
}

Tween& Tween::ease(const Ease& e) {
    if (auto* t = data()) t->ease = e;
    return *this;
}

Tween& Tween::snapping(bool on) {
    if (auto* t = data()) t->snapping = on;
    return *this;
}

// The result names the same slot and generation, so it is a second handle to this sequence, not a
// copy of it.
Sequence::operator Tween() const {
    TweenEngine* engine = engine_.get();
    return engine ? Tween(*engine, slot_, generation_) : Tween();
}

Sequence& Sequence::append(const Tween& tween) {
    // Both handles must be alive, or the timeline stays as it is. The time -1 stands for the
    // current end of the timeline.
    if (data() && tween.data()) engine_->store().nest(slot_, tween.slot_, -1);
    return *this;
}

Sequence& Sequence::appendWait(float seconds) {
    if (data()) engine_->store().addGap(slot_, seconds);
    return *this;
}

Sequence& Sequence::appendCall(std::function<void()> call) {
    if (data()) engine_->store().addCall(slot_, std::move(call), -1);
    return *this;
}

Sequence& Sequence::insert(float time, const Tween& tween) {
    // Clamped to 0 because a negative time would be read as an append; insertCall() does the same.
    if (data() && tween.data()) engine_->store().nest(slot_, tween.slot_, time > 0 ? time : 0.0f);
    return *this;
}

Sequence& Sequence::insertCall(float time, std::function<void()> call) {
    if (data()) engine_->store().addCall(slot_, std::move(call), time > 0 ? time : 0.0f);
    return *this;
}

}  // namespace sl
