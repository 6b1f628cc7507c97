/*
 * Creates tweens by filling in records of the store, and drives both the store and the delayed
 * calls once per advance. The make() helpers reserve a slot, set the duration and return the
 * handle; each public method then writes the fields its kind of tween uses. Tweens of objects
 * record the object itself, while value tweens take callbacks and an optional owner. Start values
 * are not read here, except for a number tween, which is given its own.
 */
#include "platform/tween/TweenEngine.h"

#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/tween/TweenStore.h"

namespace sl {

using tween_detail::Kind;
using tween_detail::TweenData;

TweenEngine::TweenEngine(const Clock& clock)
    : store_(std::make_unique<tween_detail::Store>(clock)), calls_(clock) {}

// Defined here, where TweenStore.h is included, because destroying the unique_ptr needs the
// complete Store type.
TweenEngine::~TweenEngine() = default;

void TweenEngine::advance(Scene&) {
    // Tweens go first, so a delayed call that is due sees the values written in this frame. A call
    // that a tween's callback asks for here is held back by its frame number and does not run in
    // the line below.
    store_->advance();
    calls_.run();
}

// Hands back the new record through `data` as well as the handle, so the caller can fill in the
// rest at once. Callers use that pointer only while setting up and do not keep it.
Tween TweenEngine::make(Kind kind, float duration, TweenData*& data) {
    const std::uint32_t slot = store_->create(kind);
    data = &store_->at(slot);
    // Negative and NaN durations become 0, since neither compares greater than 0.
    data->duration = duration > 0 ? duration : 0.0f;
    return Tween(*this, slot, data->generation);
}

Tween TweenEngine::make(Kind kind, SceneObject& object, float duration, TweenData*& data) {
    Tween tween = make(kind, duration, data);
    data->object = Ref<SceneObject>(object);
    // The plain address is kept beside the Ref; it is the form in which killTweensOf() and
    // isTweening() name an object to the store.
    data->target = &object;
    return tween;
}

// Objects ----------------------------------------------------------------------------------------

Tween TweenEngine::moveTo(SceneObject& object, const glm::vec3& to, float duration, Space space) {
    TweenData* t;
    Tween tween = make(Kind::Move, object, duration, t);
    t->to = to;
    t->space = space;
    return tween;
}

Tween TweenEngine::moveAxisTo(SceneObject& object, Axis axis, float to, float duration, Space space) {
    TweenData* t;
    Tween tween = make(Kind::MoveAxis, object, duration, t);
    // The axis doubles as the index into the vector, so its values must be 0 to 2. The other two
    // components are not set, and `axis` tells which one counts.
    t->to[static_cast<int>(axis)] = to;
    t->axis = axis;
    t->space = space;
    return tween;
}

Tween TweenEngine::scaleTo(SceneObject& object, const glm::vec3& to, float duration) {
    TweenData* t;
    Tween tween = make(Kind::Scale, object, duration, t);
    t->to = to;
    return tween;
}

Tween TweenEngine::scaleTo(SceneObject& object, float to, float duration) {
    return scaleTo(object, glm::vec3(to), duration);
}

Tween TweenEngine::rotateTo(SceneObject& object, const glm::vec3& eulerDegrees, float duration, Space space,
                            RotationPath path) {
    TweenData* t;
    Tween tween = make(Kind::Rotate, object, duration, t);
    // The target is stored both as angles and as a quaternion, because a quaternion cannot hold
    // extra turns: 450 and 90 degrees about one axis are the same orientation, and only the angles
    // tell them apart.
    t->to = eulerDegrees;
    t->toRotation = quatFromEuler(eulerDegrees);
    t->space = space;
    t->rotationPath = path;
    return tween;
}

Tween TweenEngine::jumpTo(SceneObject& object, const glm::vec3& to, float height, int hops, float duration,
                          Space space) {
    TweenData* t;
    Tween tween = make(Kind::Jump, object, duration, t);
    t->to = to;
    t->height = height;
    // `count` is shared between kinds: hops for a jump, oscillations for a punch.
    t->count = hops;
    t->space = space;
    return tween;
}

Tween TweenEngine::punchMove(SceneObject& object, const glm::vec3& amount, float duration, int oscillations,
                             float elasticity) {
    TweenData* t;
    Tween tween = make(Kind::PunchMove, object, duration, t);
    // For the punches `to` carries the size of the kick, not a place to end at. The three punch
    // methods fill the same fields and differ in their kind and in the unit of the amount.
    t->to = amount;
    t->count = oscillations;
    t->elasticity = elasticity;
    return tween;
}

Tween TweenEngine::punchScale(SceneObject& object, const glm::vec3& amount, float duration, int oscillations,
                              float elasticity) {
    TweenData* t;
    Tween tween = make(Kind::PunchScale, object, duration, t);
    t->to = amount;
    t->count = oscillations;
    t->elasticity = elasticity;
    return tween;
}

Tween TweenEngine::punchRotate(SceneObject& object, const glm::vec3& degrees, float duration,
                               int oscillations, float elasticity) {
    TweenData* t;
    Tween tween = make(Kind::PunchRotate, object, duration, t);
    t->to = degrees;
    t->count = oscillations;
    t->elasticity = elasticity;
    return tween;
}

Tween TweenEngine::pathTo(SceneObject& object, std::vector<glm::vec3> points, float duration, PathShape shape,
                          Space space, int resolution) {
    TweenData* t;
    Tween tween = make(Kind::Path, object, duration, t);
    // The points are stored as given: the object's own position is not added and the list is not
    // checked here.
    t->pathPoints = std::move(points);
    t->pathShape = shape;
    t->pathResolution = resolution;
    t->space = space;
    return tween;
}

// Values -----------------------------------------------------------------------------------------

namespace {

// Runs before make(), so a missing callback throws without leaving a half-filled tween in the
// store. Otherwise the empty function would throw only when it was called, far from the mistake.
void requireColor(const ColorGetter& get, const ColorSetter& set) {
    if (!get || !set) throw std::invalid_argument("a colour tween needs both a getter and a setter");
}

void setOwner(TweenData& t, Ref<Tracked> owner) {
    // The flag and the address are read first because the last line moves the owner away. The flag
    // records that there was an owner, which a null address alone could not show.
    t.hasOwner = owner.token() != nullptr;
    t.target = owner.get();
    t.owner = std::move(owner);
}

}  // namespace

Tween TweenEngine::numberTo(float from, float to, float duration, std::function<void(float)> setter,
                            Ref<Tracked> owner) {
    TweenData* t;
    Tween tween = make(Kind::Number, duration, t);
    // A number uses only the x components of the shared vectors.
    t->from.x = from;
    t->to.x = to;
    t->setNumber = std::move(setter);
    setOwner(*t, std::move(owner));
    return tween;
}

Tween TweenEngine::colorTo(Ref<Tracked> owner, ColorGetter get, ColorSetter set, const glm::vec4& to,
                           float duration) {
    requireColor(get, set);
    TweenData* t;
    Tween tween = make(Kind::Color, duration, t);
    t->toColor = to;
    t->getColor = std::move(get);
    t->setColor = std::move(set);
    setOwner(*t, std::move(owner));
    return tween;
}

Tween TweenEngine::alphaTo(Ref<Tracked> owner, ColorGetter get, ColorSetter set, float alpha,
                           float duration) {
    requireColor(get, set);
    TweenData* t;
    Tween tween = make(Kind::Alpha, duration, t);
    // Only the alpha component of the target is set; the Alpha kind tells this apart from a full
    // colour target.
    t->toColor.a = alpha;
    t->getColor = std::move(get);
    t->setColor = std::move(set);
    setOwner(*t, std::move(owner));
    return tween;
}

Sequence TweenEngine::sequence() {
    // Starts with no duration, target or owner set; the timeline is filled through the returned
    // handle.
    const std::uint32_t slot = store_->create(Kind::Sequence);
    return Sequence(*this, slot, store_->at(slot).generation);
}

// Delayed calls and killing ----------------------------------------------------------------------

DelayedCall TweenEngine::callAfter(double seconds, std::function<void()> call, Ref<Tracked> owner,
                                   TimeBase base) {
    // Delayed calls live in their own queue, so killTweensOf(), killAll() and tweenCount() below
    // do not touch or count them. They are cancelled through the handle returned here, or end with
    // their owner.
    return calls_.add(seconds, std::move(call), std::move(owner), base);
}

int TweenEngine::killTweensOf(const Tracked& target) {
    return store_->killTarget(&target);
}

bool TweenEngine::isTweening(const Tracked& target) const {
    return store_->isTweening(&target);
}

void TweenEngine::killAll() {
    store_->killAll();
}

std::size_t TweenEngine::tweenCount() const {
    return store_->liveCount();
}

}  // namespace sl
