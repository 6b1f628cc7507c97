#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"

namespace sl {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void RoutineAwait::await_suspend(Routine::Handle handle) {
    auto& promise = handle.promise();
    const Clock& clock = promise.scheduler->clock();
    promise.wait = wait;
    promise.suspendedInFrame = clock.frameCount();
    if (wait.kind == RoutineWait::Kind::GameTime) promise.wait.until = clock.time() + amount;
    if (wait.kind == RoutineWait::Kind::UnscaledTime) promise.wait.until = clock.unscaledTime() + amount;
}

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    handle.promise().scheduler = this;
    const RoutineId id = nextId_++;
    entries_.push_back(Entry{id, &owner, handle});
    ++owner.routineCount_;
    resume(entries_.size() - 1);
    return id;
}

void RoutineScheduler::finish(Entry& entry) {
    if (!entry.active) return;
    entry.active = false;
    --entry.owner->routineCount_;
    // A routine that stops itself (its object deactivated from inside it) is still on the stack:
    // its frame is freed once it has suspended.
    if (!entry.resuming) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& entry : entries_)
        if (entry.id == id) finish(entry);
    compact();
}

void RoutineScheduler::stopOwnedBy(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& entry : entries_)
        if (entry.owner == &owner) finish(entry);
    compact();
}

void RoutineScheduler::stopAll() {
    for (auto& entry : entries_) finish(entry);
    compact();
}

bool RoutineScheduler::running(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && e.active; });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.active; }));
}

bool RoutineScheduler::due(const Entry& entry) const {
    const auto& promise = entry.handle.promise();
    if (clock_.frameCount() <= promise.suspendedInFrame) return false;
    switch (promise.wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        // A small tolerance, so that 90 frames of 1/60 s do make 1.5 s.
        case RoutineWait::Kind::GameTime:
            return clock_.time() + 1e-9 >= promise.wait.until;
        case RoutineWait::Kind::UnscaledTime:
            return clock_.unscaledTime() + 1e-9 >= promise.wait.until;
        case RoutineWait::Kind::Condition:
            return !promise.wait.condition || promise.wait.condition();
    }
    return true;
}

void RoutineScheduler::resume(std::size_t index) {
    Routine::Handle handle = entries_[index].handle;
    entries_[index].resuming = true;
    ++depth_;
    handle.resume();
    --depth_;
    // Index stays valid: entries are never erased while a routine runs.
    Entry& entry = entries_[index];
    std::exception_ptr error = handle.promise().error;
    if (handle.done() || error || !entry.active) {
        finish(entry);  // still marked as resuming: leaves the frame to us
        handle.destroy();
        entry.handle = {};
    }
    entry.resuming = false;
    compact();
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::resumeDue() {
    // Entries stay in place for the whole pass (stopped ones are only marked), and routines started
    // during it already ran to their first wait, so they are not visited.
    ++depth_;
    const std::size_t n = entries_.size();
    try {
        for (std::size_t i = 0; i < n; ++i)
            if (entries_[i].active && due(entries_[i])) resume(i);
    } catch (...) {
        --depth_;
        compact();
        throw;
    }
    --depth_;
    compact();
}

void RoutineScheduler::compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.active && !e.handle; });
}

}  // namespace sl
