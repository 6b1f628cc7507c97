// Handles to running tweens. A handle is weak: once its tween is killed, has ended (unless kept
// after its end) or its target is gone, the handle is inert and every operation on it does nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace sl {

class TweenEngine;
namespace tween_detail {
struct TweenData;
}

// What tweens and sequences have in common.
class TweenHandle {
  public:
    // Not killed and not ended; a tween kept after its end stays alive until it is killed.
    bool alive() const;
    explicit operator bool() const { return alive(); }
    // Alive, not paused and not at its end.
    bool playing() const;
    // One repetition, without the delay (for a sequence: its timeline).
    float duration() const;
    // Seconds run so far, the delay included.
    double elapsed() const;
    // Ends it where it stands, without its callbacks.
    void kill();

    bool operator==(const TweenHandle& other) const {
        return engine_ == other.engine_ && slot_ == other.slot_ && generation_ == other.generation_;
    }

  protected:
    TweenHandle() = default;
    TweenHandle(TweenEngine& engine, std::uint32_t slot, std::uint32_t generation);

    tween_detail::TweenData* data() const;
    void setDelay(float seconds);
    void setLoops(int count);
    void setOnComplete(std::function<void()> call);
    void setOnLoop(std::function<void()> call);
    void setTimeBase(bool unscaled);
    void setKeepAfterEnd(bool keep);
    void setPaused(bool paused);
    void doRestart();

    friend class TweenEngine;
    friend class Sequence;

    Ref<TweenEngine> engine_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// The options every tween and sequence takes, each returning the handle for chaining.
template <class Self>
class TweenOptions : public TweenHandle {
  public:
    // Seconds before it starts; its start values are taken when the delay is over.
    Self& delay(float seconds) { return setDelay(seconds), self(); }
    // Repetitions, each restarting from the start values; -1 repeats for ever.
    Self& loops(int count) { return setLoops(count), self(); }
    // Runs once at the very end (not when killed, not when the target is destroyed).
    Self& onComplete(std::function<void()> call) { return setOnComplete(std::move(call)), self(); }
    // Runs at the end of every repetition, the last one included.
    Self& onLoop(std::function<void()> call) { return setOnLoop(std::move(call)), self(); }
    // Runs on unscaled time instead of game time. Inside a sequence the sequence's clock counts.
    Self& unscaledTime(bool on = true) { return setTimeBase(on), self(); }
    // Kept after its end, ready for restart(), instead of being let go.
    Self& keepAfterEnd(bool keep = true) { return setKeepAfterEnd(keep), self(); }
    Self& pause() { return setPaused(true), self(); }
    Self& play() { return setPaused(false), self(); }
    // From the top, its delay included, with the start values it took the first time; plays it.
    Self& restart() { return doRestart(), self(); }

  protected:
    using TweenHandle::TweenHandle;

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
  public:
    Tween() = default;

    // Default out-quadratic. The ease shapes the progress of every kind, jumps and punches too.
    Tween& ease(const Ease& e);
    // Rounds the written positions or scales to whole numbers.
    Tween& snapping(bool on = true);

  private:
    friend class TweenEngine;
    friend class Sequence;
    using TweenOptions::TweenOptions;
};

// A timeline of tweens and calls, run as one tween. It is built before it first runs (the next
// frame's advance at the earliest); changing it later is a std::logic_error. Its loops restart
// the whole timeline: the children jump back to their start values and calls fire again.
class Sequence : public TweenOptions<Sequence> {
  public:
    Sequence() = default;

    // As a tween, to put it inside another sequence.
    operator Tween() const;

    // At the current end of the timeline. The tween must not have started yet; its own delay
    // counts inside the sequence, and an endless one plays once.
    Sequence& append(const Tween& tween);
    // Nothing happens for `seconds`: later appends start that much later.
    Sequence& appendWait(float seconds);
    Sequence& appendCall(std::function<void()> call);
    // At a time of the timeline, overlapping whatever else runs then.
    Sequence& insert(float time, const Tween& tween);
    // Runs once per pass when the timeline reaches `time`.
    Sequence& insertCall(float time, std::function<void()> call);

  private:
    friend class TweenEngine;
    using TweenOptions::TweenOptions;
};

}  // namespace sl
