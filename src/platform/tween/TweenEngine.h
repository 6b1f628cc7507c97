// The tween engine: one service per scene (scene.addService<TweenEngine>(scene.clock()), found with
// scene.service<TweenEngine>()) that makes tweens and sequences, advances them with the delayed calls
// at the advance step of the frame, and kills them.
//
// Timing: a tween counts its time from the frame it was made in, like a routine's wait: made at game
// time t with delay d and duration T, it starts at t + d and ends in the first frame whose clock
// reads t + d + T or more. Start values (where the object is, its colour, …) are taken when the
// delay is over. Tweens advance in the order they were made.
//
// A tween whose object (or owner, for value tweens) is destroyed ends quietly: no callback, and its
// handle goes inert. A sequence ends quietly when any of its children's targets is destroyed.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Service.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

namespace sl {

namespace tween_detail {
class Store;
struct TweenData;
enum class Kind : std::uint8_t;
}  // namespace tween_detail

using ColorGetter = std::function<glm::vec4()>;
using ColorSetter = std::function<void(const glm::vec4&)>;

// Anything with an RGBA colour that a tween can read and write.
template <class T>
concept ColorTarget = std::derived_from<T, Tracked> && requires(T& t, const glm::vec4& c) {
    { t.color() } -> std::convertible_to<glm::vec4>;
    t.setColor(c);
};

class TweenEngine : public Service, public Tracked {
  public:
    explicit TweenEngine(const Clock& clock);
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    void advance(Scene& scene) override;

    // Objects ------------------------------------------------------------------------------------
    Tween moveTo(SceneObject& object, const glm::vec3& to, float duration, Space space = Space::World);
    // One coordinate; the other two stay free for anything else that moves the object.
    Tween moveAxisTo(SceneObject& object, Axis axis, float to, float duration, Space space = Space::World);
    // Local scale.
    Tween scaleTo(SceneObject& object, const glm::vec3& to, float duration);
    Tween scaleTo(SceneObject& object, float to, float duration);
    Tween rotateTo(SceneObject& object, const glm::vec3& eulerDegrees, float duration,
                   Space space = Space::World, RotationPath path = RotationPath::Shortest);
    // Moves to `to` in `hops` arcs, each rising `height` (along y of the space) at its middle.
    Tween jumpTo(SceneObject& object, const glm::vec3& to, float height, int hops, float duration,
                 Space space = Space::World);
    // Swings the local position, scale or rotation (Euler degrees) out by `amount` and back
    // `oscillations` times, dying down, and comes to rest where it started.
    Tween punchMove(SceneObject& object, const glm::vec3& amount, float duration, int oscillations = 10,
                    float elasticity = 1);
    Tween punchScale(SceneObject& object, const glm::vec3& amount, float duration, int oscillations = 10,
                     float elasticity = 1);
    Tween punchRotate(SceneObject& object, const glm::vec3& degrees, float duration, int oscillations = 10,
                      float elasticity = 1);
    // From where the object is through `points`, at constant speed. A smooth path is drawn with
    // `resolution` straight pieces between two points.
    Tween pathTo(SceneObject& object, std::vector<glm::vec3> points, float duration,
                 PathShape shape = PathShape::Straight, Space space = Space::World, int resolution = 10);

    // Values -------------------------------------------------------------------------------------
    // Feeds the setter from `from` to `to`. With an owner it ends quietly once the owner is gone;
    // without one it lives until it ends or is killed.
    Tween numberTo(float from, float to, float duration, std::function<void(float)> setter,
                   Ref<Tracked> owner = {});
    // From the colour the getter reads at the start to `to`; alphaTo changes the alpha alone. Both
    // need a getter and a setter (std::invalid_argument otherwise).
    Tween colorTo(Ref<Tracked> owner, ColorGetter get, ColorSetter set, const glm::vec4& to, float duration);
    Tween alphaTo(Ref<Tracked> owner, ColorGetter get, ColorSetter set, float alpha, float duration);
    template <ColorTarget T>
    Tween colorTo(T& target, const glm::vec4& to, float duration) {
        Ref<T> ref(target);
        return colorTo(Ref<Tracked>(ref), getterOf(ref), setterOf(ref), to, duration);
    }
    template <ColorTarget T>
    Tween alphaTo(T& target, float alpha, float duration) {
        Ref<T> ref(target);
        return alphaTo(Ref<Tracked>(ref), getterOf(ref), setterOf(ref), alpha, duration);
    }

    Sequence sequence();

    // Delayed calls ------------------------------------------------------------------------------
    DelayedCall callAfter(double seconds, std::function<void()> call, Ref<Tracked> owner = {},
                          TimeBase base = TimeBase::Game);
    DelayedCallQueue& delayedCalls() { return calls_; }

    // Killing ------------------------------------------------------------------------------------
    // Kills, without their callbacks, the tweens of this object or owner and the sequences that
    // hold one; returns how many top-level tweens ended.
    int killTweensOf(const Tracked& target);
    // Whether a tween (or a sequence holding one) plays on this object or owner now.
    bool isTweening(const Tracked& target) const;
    void killAll();
    // Live top-level tweens and sequences, for leak checks.
    std::size_t tweenCount() const;

  private:
    friend class TweenHandle;
    friend class Sequence;

    template <class T>
    static ColorGetter getterOf(const Ref<T>& ref) {
        return [ref] { return glm::vec4(ref->color()); };
    }
    template <class T>
    static ColorSetter setterOf(const Ref<T>& ref) {
        return [ref](const glm::vec4& c) { ref->setColor(c); };
    }

    tween_detail::Store& store() { return *store_; }
    // A new tween of `object`, with its record to fill in.
    Tween make(tween_detail::Kind kind, SceneObject& object, float duration, tween_detail::TweenData*& data);
    Tween make(tween_detail::Kind kind, float duration, tween_detail::TweenData*& data);

    std::unique_ptr<tween_detail::Store> store_;
    DelayedCallQueue calls_;
};

}  // namespace sl
