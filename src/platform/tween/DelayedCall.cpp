/*
 * Keeps one-shot callbacks in a flat list and fires them once their due time on the chosen clock
 * has come. add() appends an entry and returns a handle that finds it again by id, while
 * cancelling only marks the entry Done. run() gathers the due entries, sorts and fires them, and
 * is the one place that erases entries, so its indexes stay valid while callbacks add or cancel
 * calls.
 */
#include "platform/tween/DelayedCall.h"

#include <algorithm>

namespace sl {

DelayedCall::DelayedCall(DelayedCallQueue& queue, std::uint64_t id) : queue_(queue), id_(id) {}

bool DelayedCall::pending() const {
    const DelayedCallQueue* q = queue_.get();
    if (!q) return false;
    const auto* e = q->find(id_);
    return e && q->isPending(*e);
}

void DelayedCall::cancel() {
    if (DelayedCallQueue* q = queue_.get())
        if (auto* e = q->find(id_)) e->state = DelayedCallQueue::State::Done;
}

DelayedCall DelayedCallQueue::add(double seconds, std::function<void()> call, Ref<Tracked> owner,
                                  TimeBase base) {
    const std::uint64_t id = nextId_++;
    // Read before the owner is moved into the entry. The flag lets isPending() tell a call that
    // never had an owner from one whose owner has since been destroyed.
    const bool hasOwner = owner.token() != nullptr;
    // A negative delay counts as 0. The current frame number becomes holdFrame, and run() wants a
    // later frame: a call asked for in frame 10 waits for frame 11.
    entries_.push_back(Entry{id, now(base) + std::max(0.0, seconds), base, State::Pending, hasOwner,
                             clock_.frameCount(), std::move(call), std::move(owner)});
    return DelayedCall(*this, id);
}

void DelayedCallQueue::cancelCallsOf(const Tracked& owner) {
    for (Entry& e : entries_)
        if (e.hasOwner && e.owner.get() == &owner) e.state = State::Done;
}

void DelayedCallQueue::cancelAll() {
    for (Entry& e : entries_) e.state = State::Done;
}

std::size_t DelayedCallQueue::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [this](const Entry& e) { return isPending(e); }));
}

DelayedCallQueue::Entry* DelayedCallQueue::find(std::uint64_t id) {
    for (Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const DelayedCallQueue::Entry* DelayedCallQueue::find(std::uint64_t id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void DelayedCallQueue::run() {
    const std::uint64_t frame = clock_.frameCount();
    due_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        // The slack covers float delays and the rounding of frame deltas, as for tweens.
        if (isPending(e) && e.holdFrame < frame && now(e.base) + 1e-5 >= e.due)
            due_.push_back({e.due, e.id, i});
    }
    std::sort(due_.begin(), due_.end(),
              [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });
    // By index, not by reference: a call may ask for more calls and so move the entries. Nothing is
    // removed before the end of this loop.
    for (const Due& d : due_) {
        if (!isPending(entries_[d.index])) continue;  // cancelled by an earlier call
        // Marked Done and moved out before it is invoked, so the callback sees its own handle as
        // no longer pending and keeps running from a local even if the entries are reallocated.
        entries_[d.index].state = State::Done;
        auto call = std::move(entries_[d.index].call);
        if (call) call();
    }
    // Also drops entries whose owner died without the call ever coming due.
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [this](const Entry& e) { return !isPending(e); }),
        entries_.end());
}

}  // namespace sl
