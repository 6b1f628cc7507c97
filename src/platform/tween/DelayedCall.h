// Delayed calls: run a function once, a number of seconds of game or unscaled time from now. A
// call tied to an owner ends quietly if the owner is destroyed first; any call can be cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenTypes.h"

namespace sl {

class DelayedCallQueue;

// A weak handle to one delayed call; inert once the call has run or was cancelled.
class DelayedCall {
  public:
    DelayedCall() = default;
    // Not run yet, not cancelled, and its owner (if it has one) is alive.
    bool pending() const;
    void cancel();

  private:
    friend class DelayedCallQueue;
    DelayedCall(DelayedCallQueue& queue, std::uint64_t id);

    Ref<DelayedCallQueue> queue_;
    std::uint64_t id_ = 0;
};

// The calls of one scene. The tween engine runs them right after the tweens, at the advance step of
// the frame; a call asked for during a frame runs at the earliest in the next frame, even with 0 s.
class DelayedCallQueue : public Tracked {
  public:
    explicit DelayedCallQueue(const Clock& clock) : clock_(clock) {}

    DelayedCall add(double seconds, std::function<void()> call, Ref<Tracked> owner = {},
                    TimeBase base = TimeBase::Game);
    // Every pending call tied to this owner, e.g. when the owner is deactivated.
    void cancelCallsOf(const Tracked& owner);
    void cancelAll();
    std::size_t pendingCount() const;

    // Runs the calls that are due, earliest due first, then in the order they were asked for.
    void run();

  private:
    friend class DelayedCall;

    enum class State : std::uint8_t { Pending, Done };
    struct Entry {
        std::uint64_t id;
        double due;
        TimeBase base;
        State state;
        bool hasOwner;
        std::uint64_t holdFrame;
        std::function<void()> call;
        Ref<Tracked> owner;
    };
    struct Due {
        double due;
        std::uint64_t id;
        std::size_t index;
    };

    double now(TimeBase base) const { return base == TimeBase::Game ? clock_.time() : clock_.unscaledTime(); }
    bool isPending(const Entry& e) const { return e.state == State::Pending && (!e.hasOwner || e.owner); }
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::vector<Due> due_;  // kept between frames so running the queue allocates nothing
    std::uint64_t nextId_ = 1;
};

}  // namespace sl
