// Resumable routines: C++20 coroutines started on a component. They wait in game time (or unscaled
// time, or a frame, or until a condition holds) and stop when their component's object is
// deactivated or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace sl {

class Clock;
class Component;
class RoutineScheduler;

using RoutineId = std::uint64_t;

// What a suspended routine waits for. Every wait lasts at least until the next frame's resume point.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, UnscaledTime, Condition };
    Kind kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
};

class Routine {
  public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineWait wait;
        std::uint64_t suspendedInFrame = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

// The awaitable behind seconds(), unscaledSeconds(), nextFrame() and until().
struct RoutineAwait {
    RoutineWait wait;
    double amount = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time (stretched by the time scale).
inline RoutineAwait seconds(double s) {
    return {{RoutineWait::Kind::GameTime, 0, {}}, s};
}
// Waits this many seconds of unscaled time.
inline RoutineAwait unscaledSeconds(double s) {
    return {{RoutineWait::Kind::UnscaledTime, 0, {}}, s};
}
// Waits until the next frame's resume point.
inline RoutineAwait nextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}}, 0};
}
// Waits until the condition holds, checked once a frame from the next frame on.
inline RoutineAwait until(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Condition, 0, std::move(condition)}, 0};
}

// Runs the routines of one scene; resumed once a frame at the routine point of the frame loop.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait, like a plain call would, then keeps it.
    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopOwnedBy(const Component& owner);
    void stopAll();
    bool running(RoutineId id) const;
    std::size_t count() const;

    // Resumes every routine whose wait is over, in start order.
    void resumeDue();

    const Clock& clock() const { return clock_; }

  private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        bool active = true;  // false once finished or stopped
        bool resuming = false;
    };

    bool due(const Entry& entry) const;
    // Resumes one entry; returns after the routine suspends again, finishes or throws.
    void resume(std::size_t index);
    void finish(Entry& entry);
    void compact();

    const Clock& clock_;
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // > 0 while resuming: entries are only marked, never erased
};

}  // namespace sl
