// What one run keeps class-wide. Classes whose API is class-wide (the log's switch and sink here;
// the game's wallet, pools, save store and hooks) keep that state in their run rather than in
// static members, so every run starts from fresh state and two runs in one process (on two threads,
// or side by side in a test) never see each other's.
//
// The platform's own run state is listed below as members. A library above the platform keeps its
// run state as one type of its own, held in a slot (state<T>()); the game's is
// framework/RunState.h. Process-wide state that is deliberately shared between runs says so where
// it is declared, and is safe to reach from any thread (UIResources, AtlasImage::nextVersion,
// typeKey).
//
// Each scene owns one context: a scene is one run's world. Class-wide functions reach the context
// that is active on this thread. A context is active from its creation until another one is
// activated; a scene activates its own as it builds from a template, at every frame and while it
// is torn down, and whoever drives two runs side by side activates the one it is about to touch.
// When the active context ends, the one that was active before it takes over again, if it lives.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace sl {

// Log: outside of any run the log is on and writes to standard error.
struct LogSettings {
    bool enabled = true;
    // Takes every line instead of standard error when set.
    std::function<void(std::string_view line)> sink;
};

class RunContext {
  public:
    // Active from here on.
    RunContext();
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // The platform's own run state; released after every slot, so state that logs as it goes
    // still reaches its run's sink.
    LogSettings log;

    // Makes this the context that class-wide state reaches on this thread.
    void activate();
    bool isActive() const { return current() == this; }

    // The active context on this thread; null when no run is active.
    static RunContext* current();
    // The same; std::logic_error when no run is active, since run state outside of any run is a
    // fault of the caller.
    static RunContext& require();

    // This run's one T, default-built on first use; it lives as long as the context. Slots hold
    // the run state of the libraries above the platform, one type per library.
    template <class T>
    T& state() {
        const std::size_t slot = slotOf<T>();
        if (slot >= slots_.size()) slots_.resize(slot + 1);
        if (!slots_[slot]) {
            slots_[slot] = std::make_shared<T>();
            built_.push_back(slot);
        }
        return *static_cast<T*>(slots_[slot].get());
    }
    // The active run's one T.
    template <class T>
    static T& active() {
        return require().state<T>();
    }

  private:
    // Every kind of state gets a slot number once per process; the numbers say nothing about any
    // run, they only index each context's slots.
    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = nextSlot_++;
        return slot;
    }
    static inline std::atomic<std::size_t> nextSlot_{0};

    std::vector<std::shared_ptr<void>> slots_;
    // Slots in the order they were built; they are released in the reverse order.
    std::vector<std::size_t> built_;
};

}  // namespace sl
