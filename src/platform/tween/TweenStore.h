// Internal to the tween module: the tween records and the machinery that runs them. Game code
// uses TweenEngine, Tween and Sequence instead.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenTypes.h"

namespace sl::tween_detail {

inline constexpr std::uint32_t kNone = 0xffffffffu;

enum class Kind : std::uint8_t {
    Move,
    MoveAxis,
    Scale,
    Rotate,
    Jump,
    PunchMove,
    PunchScale,
    PunchRotate,
    Path,
    Number,
    Color,
    Alpha,
    Sequence
};

// One entry on a sequence's timeline: a child tween, or a call when slot is kNone.
struct SequenceItem {
    double start = 0;
    double span = 0;  // the child's delay plus all its repetitions
    std::uint32_t slot = kNone;
    std::uint32_t generation = 0;
    std::function<void()> call;
    bool done = false;  // in the current pass
};

struct TweenData {
    // Read every frame, so kept together at the front.
    std::uint32_t generation = 0;
    bool inUse = false;
    bool paused = false;
    bool started = false;  // its delay is over and its start values are taken
    bool finished = false;
    Kind kind = Kind::Number;
    bool unscaled = false;
    bool keepAfterEnd = false;
    bool snapping = false;
    bool hasOwner = false;
    bool locked = false;  // a sequence whose timeline is fixed because it runs
    Space space = Space::World;
    Axis axis = Axis::X;
    RotationPath rotationPath = RotationPath::Shortest;
    std::uint32_t parent = kNone;  // the sequence that holds it
    int loops = 1;                 // -1: endless
    int loopIndex = 0;             // repetitions finished
    std::uint32_t runs = 0;        // grows at every restart, so a run in progress sees it
    float delay = 0;
    float duration = 0;
    double elapsed = 0;           // delay included
    std::uint64_t holdFrame = 0;  // not advanced in frames up to this one
    Ease ease;
    Ref<SceneObject> object;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float height = 0;
    int count = 1;  // jump hops, punch oscillations
    float elasticity = 1;

    // What killTweensOf and isTweening match: the moved object, or the owner of a value tween.
    const Tracked* target = nullptr;
    Ref<Tracked> owner;
    glm::vec4 fromColor{0.0f};
    glm::vec4 toColor{0.0f};
    std::function<void()> onComplete;
    std::function<void()> onLoop;
    std::function<void(float)> setNumber;
    std::function<glm::vec4()> getColor;
    std::function<void(const glm::vec4&)> setColor;
    std::vector<glm::vec3> pathPoints;
    PathShape pathShape = PathShape::Straight;
    int pathResolution = 10;
    std::unique_ptr<TweenPath> path;
    std::vector<SequenceItem> items;  // sorted by start; equal starts keep their order of insertion
};

class Store {
  public:
    explicit Store(const Clock& clock);

    const Clock& clock() const { return clock_; }

    std::uint32_t create(Kind kind);
    TweenData& at(std::uint32_t slot) { return slots_[slot]; }
    // The record behind a handle, or null once that tween is gone.
    TweenData* find(std::uint32_t slot, std::uint32_t generation);
    const TweenData* find(std::uint32_t slot, std::uint32_t generation) const;

    void advance();
    // Ends a tween without its callbacks.
    void kill(std::uint32_t slot);
    void killAll();
    int killTarget(const Tracked* target);
    bool isTweening(const Tracked* target) const;
    std::size_t liveCount() const;
    void restart(std::uint32_t slot);
    // Puts `child` on the timeline of `sequence` at `start` (kNone: at its end).
    void nest(std::uint32_t sequence, std::uint32_t child, double start);
    void addCall(std::uint32_t sequence, std::function<void()> call, double start);
    void addGap(std::uint32_t sequence, double seconds);

  private:
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    bool isLive(std::uint32_t slot, std::uint32_t generation) const {
        return slots_[slot].generation == generation && slots_[slot].inUse;
    }
    // Still the same run of the same tween: not killed, not restarted.
    bool isSameRun(std::uint32_t slot, std::uint32_t generation, std::uint32_t runs) const {
        return isLive(slot, generation) && slots_[slot].runs == runs;
    }
    bool targetsAlive(const TweenData& t) const;
    bool matches(const TweenData& t, const Tracked* target) const;
    void checkEditable(const TweenData& sequence) const;

    // Moves a tween to `time` on its own clock (delay included), with its callbacks.
    void seek(std::uint32_t slot, double time);
    void seekSequence(std::uint32_t slot, double local);
    void runPass(std::uint32_t slot, double passTime);
    void rewind(std::uint32_t slot);
    void finish(std::uint32_t slot);
    // Runs a callback held by the tween; false when the tween is gone afterwards.
    bool invoke(std::uint32_t slot, std::function<void()> TweenData::*callback);
    void release(std::uint32_t slot);
    void flush();

    // Per kind (TweenKinds.cpp).
    void capture(TweenData& t);
    void apply(TweenData& t, float progress);

    const Clock& clock_;
    // A deque, so records stay put while callbacks create new tweens.
    std::deque<TweenData> slots_;
    std::vector<Entry> active_;  // top-level tweens in creation order
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> dead_;  // released while advancing, recycled after it
    double lastGameTime_;
    double lastUnscaledTime_;
    int busy_ = 0;  // > 0 while tween code or callbacks run: released records wait for flush()
};

}  // namespace sl::tween_detail
