#include "platform/tween/TweenStore.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sl::tween_detail {
namespace {

// Durations arrive as floats (0.15f is a little over 0.15) and frame deltas add up with
// rounding: without this slack a tween could end one frame late. It is far below a frame.
constexpr double kSlack = 1e-5;

}  // namespace

Store::Store(const Clock& clock)
    : clock_(clock), lastGameTime_(clock.time()), lastUnscaledTime_(clock.unscaledTime()) {}

std::uint32_t Store::create(Kind kind) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenData& t = slots_[slot];
    t.inUse = true;
    t.kind = kind;
    // Time is counted from the frame the tween was made in: a tween made before the advance of
    // this frame would otherwise get this frame's whole delta for free.
    t.holdFrame = clock_.frameCount();
    active_.push_back({slot, t.generation});
    return slot;
}

TweenData* Store::find(std::uint32_t slot, std::uint32_t generation) {
    return slot < slots_.size() && isLive(slot, generation) ? &slots_[slot] : nullptr;
}

const TweenData* Store::find(std::uint32_t slot, std::uint32_t generation) const {
    return slot < slots_.size() && isLive(slot, generation) ? &slots_[slot] : nullptr;
}

// Advancing ---------------------------------------------------------------------------------------

void Store::advance() {
    // Deltas come from the clock's own running times, so a tween started at game time t ends
    // exactly when the clock reads t + delay + duration.
    const double gameDelta = clock_.time() - lastGameTime_;
    const double unscaledDelta = clock_.unscaledTime() - lastUnscaledTime_;
    lastGameTime_ = clock_.time();
    lastUnscaledTime_ = clock_.unscaledTime();
    const std::uint64_t frame = clock_.frameCount();

    ++busy_;
    // Tweens made by callbacks land past `count` and wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = active_[i];
        if (!isLive(e.slot, e.generation)) continue;
        TweenData& t = slots_[e.slot];
        if (t.parent != kNone) continue;
        if (!targetsAlive(t)) {
            release(e.slot);
            continue;
        }
        if (t.paused || t.finished || t.holdFrame >= frame) continue;
        seek(e.slot, t.elapsed + (t.unscaled ? unscaledDelta : gameDelta));
    }
    --busy_;

    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [this](const Entry& e) {
                                     return !isLive(e.slot, e.generation) || slots_[e.slot].parent != kNone;
                                 }),
                  active_.end());
    flush();
}

void Store::seek(std::uint32_t slot, double time) {
    TweenData& t = slots_[slot];
    const std::uint32_t gen = t.generation, runs = t.runs;
    t.elapsed = time;
    if (time + kSlack < t.delay) return;
    const double local = std::max(0.0, time - t.delay);
    if (!t.started) {
        t.started = true;
        capture(t);
        if (!isSameRun(slot, gen, runs)) return;
    }
    if (t.kind == Kind::Sequence) {
        seekSequence(slot, local);
        return;
    }

    const double d = t.duration;
    const bool endless = t.loops < 0;
    const long long loops = endless ? 0 : std::max(1, t.loops);
    long long reps;  // repetitions over by `local`
    if (d <= 0)
        reps = endless ? t.loopIndex + 1
                       : loops;  // an empty repetition ends at once, one per frame when endless
    else
        reps = static_cast<long long>(std::floor((local + kSlack) / d));
    if (!endless) reps = std::min(reps, loops);

    while (t.loopIndex < reps) {
        apply(t, 1.0f);
        if (!isSameRun(slot, gen, runs)) return;
        ++t.loopIndex;
        if (!invoke(slot, &TweenData::onLoop) || !isSameRun(slot, gen, runs)) return;
        if (!endless && t.loopIndex >= loops) {
            finish(slot);
            return;
        }
    }
    const double into = d > 0 ? (local - static_cast<double>(t.loopIndex) * d) / d : 0.0;
    apply(t, static_cast<float>(std::clamp(into, 0.0, 1.0)));
}

void Store::seekSequence(std::uint32_t slot, double local) {
    TweenData& s = slots_[slot];
    const std::uint32_t gen = s.generation, runs = s.runs;
    s.locked = true;
    const double d = s.duration;
    const bool endless = s.loops < 0;
    const int loops = endless ? 0 : std::max(1, s.loops);
    for (;;) {
        const double passTime = local - static_cast<double>(s.loopIndex) * d;
        const bool passEnds = d <= 0 || passTime + kSlack >= d;
        runPass(slot, passEnds ? d : passTime);
        if (!isSameRun(slot, gen, runs) || !passEnds) return;
        ++s.loopIndex;
        if (!invoke(slot, &TweenData::onLoop) || !isSameRun(slot, gen, runs)) return;
        if (!endless && s.loopIndex >= loops) {
            finish(slot);
            return;
        }
        rewind(slot);
        if (!isSameRun(slot, gen, runs) || d <= 0) return;
    }
}

void Store::runPass(std::uint32_t slot, double passTime) {
    TweenData& s = slots_[slot];
    const std::uint32_t gen = s.generation, runs = s.runs;
    // The timeline is locked while it runs, so `items` keeps its size and place.
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        SequenceItem& item = s.items[i];
        if (item.done) continue;
        if (item.start > passTime + kSlack) break;
        if (item.slot == kNone) {
            item.done = true;
            // Moved out while it runs: a call may kill the very sequence that holds it.
            auto call = std::move(item.call);
            if (call) call();
            if (!isSameRun(slot, gen, runs)) return;
            if (!item.call) item.call = std::move(call);
            continue;
        }
        if (!isLive(item.slot, item.generation)) {
            item.done = true;  // killed on its own; the rest of the timeline plays on
            continue;
        }
        const double childTime = passTime - item.start;
        seek(item.slot, std::min(childTime, item.span));
        if (!isSameRun(slot, gen, runs)) return;
        if (!isLive(item.slot, item.generation) || slots_[item.slot].finished ||
            childTime + kSlack >= item.span)
            item.done = true;
    }
}

void Store::rewind(std::uint32_t slot) {
    TweenData& s = slots_[slot];
    // Last first, so where children overlap the earliest start value is the one that stays.
    for (std::size_t i = s.items.size(); i-- > 0;) {
        SequenceItem& item = s.items[i];
        item.done = false;
        if (item.slot == kNone || !isLive(item.slot, item.generation)) continue;
        TweenData& c = slots_[item.slot];
        if (c.kind == Kind::Sequence) {
            rewind(item.slot);
        } else if (c.started) {
            apply(c, 0.0f);
        }
        if (!isLive(slot, s.generation)) return;
        c.loopIndex = 0;
        c.elapsed = 0;
        c.finished = false;
    }
}

void Store::finish(std::uint32_t slot) {
    TweenData& t = slots_[slot];
    t.finished = true;
    if (!invoke(slot, &TweenData::onComplete)) return;
    // A completion callback may have restarted it.
    if (t.finished && t.parent == kNone && !t.keepAfterEnd) release(slot);
}

bool Store::invoke(std::uint32_t slot, std::function<void()> TweenData::*callback) {
    TweenData& t = slots_[slot];
    const std::uint32_t gen = t.generation;
    if (!(t.*callback)) return true;
    // Moved out while it runs, so a callback that kills its own tween does not destroy itself.
    auto call = std::move(t.*callback);
    call();
    if (!isLive(slot, gen)) return false;
    if (!(t.*callback)) t.*callback = std::move(call);
    return true;
}

// Ending -----------------------------------------------------------------------------------------

void Store::release(std::uint32_t slot) {
    TweenData& t = slots_[slot];
    if (!t.inUse) return;
    t.inUse = false;
    ++t.generation;  // every handle to it is inert from now on
    for (const SequenceItem& item : t.items)
        if (item.slot != kNone && isLive(item.slot, item.generation)) release(item.slot);
    dead_.push_back(slot);
    // While tweens run, a callback of this tween may still be on the stack: its record is
    // cleared only once the advance is over.
    if (busy_ == 0) flush();
}

void Store::flush() {
    for (std::uint32_t slot : dead_) {
        const std::uint32_t gen = slots_[slot].generation;
        slots_[slot] = TweenData{};
        slots_[slot].generation = gen;
        free_.push_back(slot);
    }
    dead_.clear();
}

void Store::kill(std::uint32_t slot) {
    release(slot);
}

void Store::killAll() {
    for (const Entry& e : active_)
        if (isLive(e.slot, e.generation) && slots_[e.slot].parent == kNone) release(e.slot);
}

int Store::killTarget(const Tracked* target) {
    int killed = 0;
    // By index: releasing never adds entries.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const Entry e = active_[i];
        if (!isLive(e.slot, e.generation) || slots_[e.slot].parent != kNone) continue;
        if (matches(slots_[e.slot], target)) {
            release(e.slot);
            ++killed;
        }
    }
    return killed;
}

bool Store::isTweening(const Tracked* target) const {
    for (const Entry& e : active_) {
        if (!isLive(e.slot, e.generation)) continue;
        const TweenData& t = slots_[e.slot];
        if (t.parent == kNone && !t.paused && !t.finished && targetsAlive(t) && matches(t, target))
            return true;
    }
    return false;
}

std::size_t Store::liveCount() const {
    std::size_t n = 0;
    for (const Entry& e : active_)
        if (isLive(e.slot, e.generation) && slots_[e.slot].parent == kNone) ++n;
    return n;
}

bool Store::targetsAlive(const TweenData& t) const {
    if (t.kind == Kind::Sequence) {
        for (const SequenceItem& item : t.items)
            if (item.slot != kNone && isLive(item.slot, item.generation) && !targetsAlive(slots_[item.slot]))
                return false;
        return true;
    }
    if (t.kind == Kind::Number || t.kind == Kind::Color || t.kind == Kind::Alpha)
        return !t.hasOwner || bool(t.owner);
    return bool(t.object);
}

bool Store::matches(const TweenData& t, const Tracked* target) const {
    if (t.target == target) return true;
    for (const SequenceItem& item : t.items)
        if (item.slot != kNone && isLive(item.slot, item.generation) && matches(slots_[item.slot], target))
            return true;
    return false;
}

// Control ----------------------------------------------------------------------------------------

void Store::restart(std::uint32_t slot) {
    TweenData& t = slots_[slot];
    if (t.parent != kNone) return;  // a sequence's child follows its sequence
    const std::uint32_t gen = t.generation;
    // Back to the start pose at once, as a replay from the top would show it.
    ++busy_;
    if (t.kind == Kind::Sequence) {
        rewind(slot);
    } else if (t.started && targetsAlive(t)) {
        apply(t, 0.0f);
    }
    --busy_;
    if (isLive(slot, gen)) {
        ++t.runs;
        t.elapsed = 0;
        t.loopIndex = 0;
        t.finished = false;
        t.paused = false;
        t.holdFrame = clock_.frameCount();
    }
    if (busy_ == 0) flush();
}

// Sequences --------------------------------------------------------------------------------------

void Store::checkEditable(const TweenData& sequence) const {
    if (sequence.locked) throw std::logic_error("a sequence cannot change once it has started");
}

namespace {

void insertSorted(std::vector<SequenceItem>& items, SequenceItem item) {
    const auto at = std::upper_bound(items.begin(), items.end(), item.start,
                                     [](double s, const SequenceItem& i) { return s < i.start; });
    items.insert(at, std::move(item));
}

}  // namespace

void Store::nest(std::uint32_t sequence, std::uint32_t child, double start) {
    TweenData& s = slots_[sequence];
    checkEditable(s);
    TweenData& c = slots_[child];
    if (sequence == child) throw std::logic_error("a sequence cannot hold itself");
    if (c.parent != kNone) throw std::logic_error("that tween already belongs to a sequence");
    if (c.started || c.elapsed > 0) throw std::logic_error("a tween that has started cannot join a sequence");
    for (std::uint32_t p = s.parent; p != kNone; p = slots_[p].parent)
        if (p == child) throw std::logic_error("a sequence cannot hold one of its own holders");
    // Inside a sequence an endless tween plays once: the timeline needs an end.
    if (c.loops < 0) c.loops = 1;
    c.parent = sequence;
    const double begin = start < 0 ? s.duration : start;
    const double span = c.delay + static_cast<double>(c.duration) * std::max(1, c.loops);
    insertSorted(s.items, SequenceItem{begin, span, child, c.generation, {}, false});
    s.duration = std::max(s.duration, static_cast<float>(begin + span));
}

void Store::addCall(std::uint32_t sequence, std::function<void()> call, double start) {
    TweenData& s = slots_[sequence];
    checkEditable(s);
    const double at = start < 0 ? s.duration : start;
    insertSorted(s.items, SequenceItem{at, 0, kNone, 0, std::move(call), false});
    s.duration = std::max(s.duration, static_cast<float>(at));
}

void Store::addGap(std::uint32_t sequence, double seconds) {
    TweenData& s = slots_[sequence];
    checkEditable(s);
    s.duration += static_cast<float>(std::max(0.0, seconds));
}

}  // namespace sl::tween_detail
