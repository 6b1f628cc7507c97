#include "platform/anim/AnimationController.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>
#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StableMath.h"
#include "platform/render/Camera.h"
#include "platform/render/LodGroup.h"

namespace sl {
namespace {

const std::string kNoName;

// Clip lengths and event times arrive as floats (0.3f is a little over 0.3) and frame deltas add
// up with rounding: without this slack an event or an exit point could slip to the next frame.
constexpr double kSlack = 1e-5;

const char* kindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Bool:
            return "bool";
        case ParameterKind::Float:
            return "float";
        case ParameterKind::Trigger:
            return "trigger";
    }
    return "?";
}

SceneObject* findPart(const SceneObject& root, const std::string& name) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        SceneObject& c = root.child(i);
        if (c.name() == name) return &c;
        if (SceneObject* found = findPart(c, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Graph and binding -------------------------------------------------------------------------------

void AnimationController::setGraph(std::shared_ptr<const AnimationGraph> graph) {
    graph_ = std::move(graph);
    bound_ = false;
    if (created()) {
        bind();
        reset();
    }
}

void AnimationController::onCreate() {
    if (graph_) bind();
}

void AnimationController::onActivate() {
    reset();
}

void AnimationController::onLateFrame() {
    advance(scene().clock().delta());
}

void AnimationController::bind() {
    if (!graph_) return;
    if (!bound_) resolveGraph();

    // A part keeps the rest pose it had the first time it was bound: binding again after the
    // animation has moved it must not take an animated pose for the rest pose.
    std::vector<Channel> old = std::move(channels_);
    channels_.clear();
    auto channelFor = [&](SceneObject& part, TrackProperty property) {
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].part.get() == &part && channels_[i].property == property) return i;
        Channel c{Ref<SceneObject>(part), property, part.localPosition(), part.localRotation()};
        if (property == TrackProperty::Scale) c.restVector = part.localScale();
        for (const Channel& o : old)
            if (o.part.get() == &part && o.property == property) c = o;
        channels_.push_back(c);
        return channels_.size() - 1;
    };

    const auto& states = graph_->states();
    for (std::size_t s = 0; s < states.size(); ++s) {
        BoundState& b = states_[s];
        b.bindings.clear();
        const auto& tracks = b.clip->tracks();
        for (std::size_t k = 0; k < tracks.size(); ++k) {
            SceneObject* part = findPart(owner(), tracks[k].part());
            if (!part)
                throw std::out_of_range("clip '" + b.clip->name() + "': no body part '" + tracks[k].part() +
                                        "' below '" + owner().name() + "'");
            b.bindings.push_back({k, channelFor(*part, tracks[k].property())});
        }
        b.events = b.clip->events();
    }
    // The group's sphere in the controller's own object, as the parts stand now: the check each
    // frame then reads only the object the character moves by, not the body model below it.
    LodGroup* group = owner().findBelow<LodGroup>(true);
    group_ = group ? Ref<LodGroup>(*group) : Ref<LodGroup>();
    if (group) {
        glm::vec3 centre = group->centre;
        float radius = group->radius;
        for (const SceneObject* o = &group->owner(); o && o != &owner(); o = o->parent()) {
            const glm::vec3 s = glm::abs(o->localScale());
            centre = o->localPosition() + o->localRotation() * (o->localScale() * centre);
            radius *= std::max({s.x, s.y, s.z});
        }
        groupCentre_ = centre;
        groupRadius_ = radius;
        mergeBelowPixels_ = group->mergeBelowPixels;
    }
    viewDecision_ = {};
    // The events may have changed with the clips: the next look reads them afresh.
    current_.nextEventAt = next_.nextEventAt = -std::numeric_limits<double>::infinity();
    groupChannels_.clear();
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        c.onGroup = group && c.part.get() == &group->owner();
        if (c.onGroup) groupChannels_.push_back(i);
    }
    // A merged figure is posed through its group's object alone: most of a big crowd is drawn
    // that way, and its frame then reads those few channels and bindings only.
    for (BoundState& b : states_) {
        b.groupBindings.clear();
        for (const Binding& binding : b.bindings)
            if (channels_[binding.channel].onGroup) b.groupBindings.push_back(binding);
    }
    poseA_.assign(channels_.size(), Sample{});
    poseB_.assign(channels_.size(), Sample{});
}

void AnimationController::resolveGraph() {
    const AnimationGraph& g = *graph_;
    clips_ = g.clips();
    values_.clear();
    for (const auto& p : g.parameters()) values_.push_back(p.initial);
    states_.clear();
    for (const auto& s : g.states()) states_.push_back({s.clip, s.speed, {}, {}, {}});
    transitions_.clear();
    for (const auto& t : g.transitions()) {
        BoundTransition b{t.from.empty() ? -1 : stateIndex(t.from),
                          stateIndex(t.to),
                          {},
                          t.hasExitTime,
                          t.exitTime,
                          std::max(0.0f, t.fade)};
        for (const auto& c : t.conditions) {
            const ParameterKind kind =
                c.test == TransitionCondition::Test::Triggered ? ParameterKind::Trigger
                : c.test == TransitionCondition::Test::Greater || c.test == TransitionCondition::Test::Less
                    ? ParameterKind::Float
                    : ParameterKind::Bool;
            b.conditions.push_back({parameterIndex(c.parameter, kind), c.test, c.threshold});
        }
        transitions_.push_back(std::move(b));
    }
    anyExitTime_ = std::any_of(transitions_.begin(), transitions_.end(),
                               [](const BoundTransition& t) { return t.hasExitTime; });
    bound_ = true;
    reset();
}

void AnimationController::reset() {
    if (!bound_) return;
    const auto& params = graph_->parameters();
    for (std::size_t i = 0; i < params.size(); ++i) values_[i] = params[i].initial;
    current_ = Playback{};
    next_ = Playback{};
    fading_ = false;
    if (!states_.empty()) current_.state = stateIndex(graph_->entryState());
    transitionsSettled_ = false;
}

std::size_t AnimationController::parameterIndex(const std::string& name, ParameterKind kind) const {
    const auto& params = graph_->parameters();
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (params[i].name != name) continue;
        if (params[i].kind != kind)
            throw std::invalid_argument("animation parameter '" + name + "' is a " +
                                        kindName(params[i].kind) + ", not a " + kindName(kind));
        return i;
    }
    throw std::out_of_range("no animation parameter '" + name + "'");
}

int AnimationController::stateIndex(const std::string& name) const {
    const auto& states = graph_->states();
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    throw std::out_of_range("no animation state '" + name + "'");
}

AnimationClip* AnimationController::findClip(const std::string& name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

void AnimationController::setEventHandler(const std::string& name, std::function<void()> handler) {
    for (auto& h : handlers_)
        if (h.name == name) {
            h.call = std::move(handler);
            return;
        }
    handlers_.push_back({name, std::move(handler)});
}

// Parameters --------------------------------------------------------------------------------------

namespace {

void requireGraph(const AnimationGraph* graph, const std::string& what) {
    if (!graph) throw std::out_of_range("no animation graph, so no '" + what + "'");
}

}  // namespace

void AnimationController::setValue(std::size_t parameter, float value) {
    if (values_[parameter] == value) return;
    values_[parameter] = value;
    transitionsSettled_ = false;
}

void AnimationController::setBool(const std::string& name, bool value) {
    requireGraph(graph_.get(), name);
    if (!bound_) resolveGraph();
    setValue(parameterIndex(name, ParameterKind::Bool), value ? 1.0f : 0.0f);
}

bool AnimationController::boolValue(const std::string& name) const {
    requireGraph(graph_.get(), name);
    const std::size_t i = parameterIndex(name, ParameterKind::Bool);
    return bound_ ? values_[i] != 0 : graph_->parameters()[i].initial != 0;
}

void AnimationController::setFloat(const std::string& name, float value) {
    requireGraph(graph_.get(), name);
    if (!bound_) resolveGraph();
    setValue(parameterIndex(name, ParameterKind::Float), value);
}

float AnimationController::floatValue(const std::string& name) const {
    requireGraph(graph_.get(), name);
    const std::size_t i = parameterIndex(name, ParameterKind::Float);
    return bound_ ? values_[i] : graph_->parameters()[i].initial;
}

void AnimationController::fireTrigger(const std::string& name) {
    requireGraph(graph_.get(), name);
    if (!bound_) resolveGraph();
    setValue(parameterIndex(name, ParameterKind::Trigger), 1);
}

void AnimationController::clearTrigger(const std::string& name) {
    requireGraph(graph_.get(), name);
    if (!bound_) resolveGraph();
    setValue(parameterIndex(name, ParameterKind::Trigger), 0);
}

bool AnimationController::triggerSet(const std::string& name) const {
    requireGraph(graph_.get(), name);
    const std::size_t i = parameterIndex(name, ParameterKind::Trigger);
    return bound_ && values_[i] != 0;
}

// States ------------------------------------------------------------------------------------------

void AnimationController::crossFadeTo(const std::string& state, float normalisedDuration) {
    requireGraph(graph_.get(), state);
    if (!bound_) resolveGraph();
    startFade(stateIndex(state), normalisedDuration);
}

void AnimationController::playState(const std::string& state) {
    requireGraph(graph_.get(), state);
    if (!bound_) resolveGraph();
    startFade(stateIndex(state), 0);
}

void AnimationController::startFade(int state, float normalisedDuration) {
    transitionsSettled_ = false;
    if (fading_) {
        // The state fading in becomes the source; the one fading out is dropped.
        current_ = next_;
        fading_ = false;
    }
    double seconds = 0;
    if (current_.state >= 0) {
        const BoundState& from = states_[static_cast<std::size_t>(current_.state)];
        if (from.speed > 0) seconds = std::max(0.0f, normalisedDuration) * from.clip->length() / from.speed;
    }
    Playback fresh;
    fresh.state = state;
    if (seconds <= 0) {
        current_ = fresh;
        return;
    }
    next_ = fresh;
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = seconds;
}

const std::string& AnimationController::stateName() const {
    if (!bound_ || current_.state < 0) return kNoName;
    return graph_->states()[static_cast<std::size_t>(current_.state)].name;
}

const std::string& AnimationController::fadeTargetName() const {
    if (!fading_) return kNoName;
    return graph_->states()[static_cast<std::size_t>(next_.state)].name;
}

float AnimationController::fadeWeight() const {
    if (!fading_ || fadeDuration_ <= 0) return 0;
    return static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
}

float AnimationController::normalizedTime() const {
    if (!bound_ || current_.state < 0) return 0;
    return static_cast<float>(current_.time /
                              states_[static_cast<std::size_t>(current_.state)].clip->length());
}

// Advancing ---------------------------------------------------------------------------------------

void AnimationController::advance(float seconds) {
    if (!bound_ || current_.state < 0) return;
    dueEvents_.clear();
    const double dt = std::max(0.0f, seconds);
    moveOn(current_, dt);
    if (fading_) {
        moveOn(next_, dt);
        fadeElapsed_ += dt;
        if (fadeElapsed_ + kSlack >= fadeDuration_) {
            current_ = next_;
            fading_ = false;
            transitionsSettled_ = false;
        }
    }
    if (!fading_) tryTransitions();
    writePose();
    fireEvents();
}

void AnimationController::moveOn(Playback& p, double seconds) {
    const BoundState& s = states_[static_cast<std::size_t>(p.state)];
    const double length = s.clip->length();
    p.lastTime = p.fresh ? -1e-9 : p.time;  // a fresh playback starts just before 0, so events at 0 are due
    p.time += seconds * s.speed;
    p.fresh = false;
    // Everything up to `from` has fired; the slack moves both ends alike so nothing fires twice.
    const double from = p.lastTime + (p.lastTime < 0 ? 0 : kSlack);
    const double to = p.time + kSlack;
    // Nothing comes due before the soonest event the last look found still ahead: the clip's
    // events need not be read again until then.
    if (to < p.nextEventAt) return;
    p.nextEventAt = std::numeric_limits<double>::infinity();
    for (const ClipEvent& e : s.events) {
        if (!s.clip->looping()) {
            if (from < e.time && e.time <= to) dueEvents_.push_back(e);
            if (e.time > to) p.nextEventAt = std::min<double>(p.nextEventAt, e.time);
            continue;
        }
        // Once per pass through the event's time: passes k = 0, 1, … put it at e.time + k·length.
        double k = std::max(0.0, std::floor((from - e.time) / length) + 1);
        for (; e.time + k * length <= to; ++k) dueEvents_.push_back(e);
        p.nextEventAt = std::min(p.nextEventAt, e.time + k * length);
    }
}

bool AnimationController::exitReached(const BoundTransition& t) const {
    if (!t.hasExitTime) return true;
    const BoundState& s = states_[static_cast<std::size_t>(current_.state)];
    const double length = s.clip->length();
    const double now = current_.time / length + kSlack;
    if (!s.clip->looping()) return now >= t.exitTime;
    // Reached when this advance crossed exitTime + k for a pass k, the same way events are found.
    const double before = current_.lastTime < 0 ? current_.lastTime : current_.lastTime / length + kSlack;
    const double k = std::max(0.0, std::floor(before - t.exitTime) + 1);
    return t.exitTime + k <= now;
}

bool AnimationController::conditionsHold(const BoundTransition& t) const {
    for (const BoundCondition& c : t.conditions) {
        const float v = values_[c.parameter];
        switch (c.test) {
            case TransitionCondition::Test::IsTrue:
            case TransitionCondition::Test::Triggered:
                if (v == 0) return false;
                break;
            case TransitionCondition::Test::IsFalse:
                if (v != 0) return false;
                break;
            case TransitionCondition::Test::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case TransitionCondition::Test::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void AnimationController::tryTransitions() {
    // A standing crowd's members would otherwise test every condition of every transition each
    // frame, to find nothing again.
    if (transitionsSettled_) return;
    // Transitions from any state first, then the playing state's own, each list in authored order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const BoundTransition& t : transitions_) {
            if ((pass == 0) != (t.from < 0)) continue;
            if (pass == 0 && t.to == current_.state) continue;  // no endless restarts of the same state
            if (pass == 1 && t.from != current_.state) continue;
            if (!conditionsHold(t) || !exitReached(t)) continue;
            for (const BoundCondition& c : t.conditions)
                if (c.test == TransitionCondition::Test::Triggered) values_[c.parameter] = 0;
            startFade(t.to, t.fade);
            return;
        }
    }
    transitionsSettled_ = !anyExitTime_;
}

AnimationController::PoseDetail AnimationController::poseDetail() const {
    // Whether the group still lives is asked only when deciding afresh (groups go with their
    // characters): its handle is one more cache line a frame for every member.
    if (!group_.token() || poseWhenUnseen) return PoseDetail::Full;
    // The camera found last time stays the main one while it stays live: a camera that becomes
    // live later comes after it. Finding one goes through the list of every live camera.
    const Camera* camera = camera_.get();
    if (!camera || !camera->activeAndEnabled() || camera->role != CameraRole::Main) {
        Camera* found = Camera::main(scene());
        camera_ = found ? Ref<Camera>(*found) : Ref<Camera>();
        camera = found;
    }
    if (!camera) return PoseDetail::Full;
    const Projection& view = camera->currentProjection();
    const SceneObject& o = owner();
    const std::uint64_t poseStamp = o.poseStamp();
    ViewDecision& kept = viewDecision_;
    if (kept.camera == camera && kept.projectionVersion == camera->projectionVersion() &&
        kept.poseStamp == poseStamp)
        return kept.detail;
    kept = {camera, camera->projectionVersion(), poseStamp, PoseDetail::Full};
    if (!group_) return kept.detail;
    const glm::vec3 centre = o.transformPoint(groupCentre_);
    const glm::vec3 scale = glm::abs(o.lossyScale());
    const float radius = groupRadius_ * std::max({scale.x, scale.y, scale.z});
    // With room to spare: the camera may still move this frame after the pose is written, the
    // pose itself swings the limbs and moves the group's object a little, and the sphere was
    // measured at the bind.
    if (!view.sphereVisible(centre, 1.5f * radius + 0.5f))
        kept.detail = PoseDetail::None;
    else if (view.lens().orthographic)
        kept.detail = PoseDetail::Full;
    else
        kept.detail = 1.25f * view.pixelHeight(centre, radius) >= mergeBelowPixels_ ? PoseDetail::Full
                                                                                    : PoseDetail::GroupOnly;
    return kept.detail;
}

void AnimationController::sample(const Playback& p, std::vector<Sample>& out, bool groupOnly) const {
    forEachPosedChannel(groupOnly, [&](std::size_t i) {
        out[i] = {channels_[i].restVector, channels_[i].restRotation};
    });
    const BoundState& s = states_[static_cast<std::size_t>(p.state)];
    const double length = s.clip->length();
    double t = std::max(0.0, p.time);
    t = s.clip->looping() ? std::fmod(t, length) : std::min(t, length);
    const auto& tracks = s.clip->tracks();
    for (const Binding& b : groupOnly ? s.groupBindings : s.bindings) {
        const ClipTrack& track = tracks[b.track];
        if (track.property() == TrackProperty::Rotation)
            out[b.channel].rotation = track.sampleRotation(static_cast<float>(t));
        else
            out[b.channel].vector = track.sampleVector(static_cast<float>(t));
    }
}

void AnimationController::writePose() {
    lastDetail_ = poseDetail();
    if (lastDetail_ == PoseDetail::None) return;
    const bool groupOnly = lastDetail_ == PoseDetail::GroupOnly;
    sample(current_, poseA_, groupOnly);
    if (fading_) {
        sample(next_, poseB_, groupOnly);
        const float w = fadeWeight();
        forEachPosedChannel(groupOnly, [&](std::size_t i) {
            poseA_[i].vector = glm::mix(poseA_[i].vector, poseB_[i].vector, w);
            poseA_[i].rotation = math::slerp(poseA_[i].rotation, poseB_[i].rotation, w);
        });
    }
    forEachPosedChannel(groupOnly, [&](std::size_t i) {
        SceneObject* part = channels_[i].part.get();
        if (!part) return;
        switch (channels_[i].property) {
            case TrackProperty::Position:
                part->setLocalPosition(poseA_[i].vector);
                break;
            case TrackProperty::Rotation:
                part->setLocalRotation(poseA_[i].rotation);
                break;
            case TrackProperty::Scale:
                part->setLocalScale(poseA_[i].vector);
                break;
        }
    });
}

void AnimationController::fireEvents() {
    // Handlers may change parameters, states or even the clips' events and bind again, so they
    // run from a copy of what was due.
    if (dueEvents_.empty()) return;
    std::vector<ClipEvent> due;
    due.swap(dueEvents_);
    for (const ClipEvent& e : due) {
        for (const Handler& h : handlers_)
            if (h.name == e.name && h.call) {
                auto call = h.call;
                call();
                break;
            }
        if (anyHandler_) {
            auto call = anyHandler_;
            call(e);
        }
    }
    // Hand the storage back, so the next frame's events need no new allocation.
    if (dueEvents_.empty()) {
        due.clear();
        dueEvents_.swap(due);
    }
}

}  // namespace sl
