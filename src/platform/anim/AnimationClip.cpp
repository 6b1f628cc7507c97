/*
 * Turns authored keys into values that can be sampled at a given time, and keeps a clip's events
 * sorted. A track checks and converts its keys once, when built, so sampling is a binary search
 * for a key plus a blend towards the next one. Times are used as given: wrapping the time of a
 * looping clip is left to the caller.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <glm/common.hpp>
#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/core/StableMath.h"

namespace sl {

ClipTrack::ClipTrack(std::string part, TrackProperty property, const std::vector<VectorKey>& keys)
    : part_(std::move(part)), property_(property) {
    if (keys.empty()) throw std::invalid_argument("track of '" + part_ + "' has no keys");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The negated test also refuses a NaN in either time. Equal times must go too, since
        // locate() divides by the gap between neighbours.
        if (i > 0 && !(keys[i].time > keys[i - 1].time))
            throw std::invalid_argument("track of '" + part_ + "': key " + std::to_string(i) +
                                        " does not come after the one before");
        times_.push_back(keys[i].time);
        // Only one of the two value lists is filled, so the sampler called must match the
        // property.
        if (property_ == TrackProperty::Rotation)
            rotations_.push_back(quatFromEuler(keys[i].value));
        else
            vectors_.push_back(keys[i].value);
    }
}

std::size_t ClipTrack::locate(float time, float& share) const {
    share = 0;
    if (time <= times_.front()) return 0;
    if (time >= times_.back()) return times_.size() - 1;
    // The first key later than `time`; the early returns ensure it has a predecessor. With keys at
    // 0, 2, 4 and time 3 it is key 2, so i = 1 and share = 0.5.
    const auto next = std::upper_bound(times_.begin(), times_.end(), time);
    const std::size_t i = static_cast<std::size_t>(next - times_.begin()) - 1;
    share = (time - times_[i]) / (times_[i + 1] - times_[i]);
    return i;
}

glm::vec3 ClipTrack::sampleVector(float time) const {
    float share;
    const std::size_t i = locate(time, share);
    // On the last key share is 0, which keeps i + 1 from being read past the end.
    return share > 0 ? glm::mix(vectors_[i], vectors_[i + 1], share) : vectors_[i];
}

glm::quat ClipTrack::sampleRotation(float time) const {
    float share;
    const std::size_t i = locate(time, share);
    return share > 0 ? math::slerp(rotations_[i], rotations_[i + 1], share) : rotations_[i];
}

AnimationClip::AnimationClip(std::string name, float length, bool looping)
    : name_(std::move(name)), length_(length), looping_(looping) {
    if (!(length_ > 0)) throw std::invalid_argument("clip '" + name_ + "' needs a length above 0");
}

AnimationClip& AnimationClip::addPositionTrack(std::string part, const std::vector<VectorKey>& keys) {
    // If the keys are refused, the clip keeps the tracks it had.
    tracks_.emplace_back(std::move(part), TrackProperty::Position, keys);
    return *this;
}

AnimationClip& AnimationClip::addRotationTrack(std::string part, const std::vector<VectorKey>& eulerDegrees) {
    tracks_.emplace_back(std::move(part), TrackProperty::Rotation, eulerDegrees);
    return *this;
}

AnimationClip& AnimationClip::addScaleTrack(std::string part, const std::vector<VectorKey>& keys) {
    tracks_.emplace_back(std::move(part), TrackProperty::Scale, keys);
    return *this;
}

void AnimationClip::addEvent(float time, std::string name) {
    if (time < 0 || time > length_)
        throw std::invalid_argument("event '" + name + "' at " + std::to_string(time) +
                                    " s lies outside clip '" + name_ + "'");
    // Searching past equal times puts a new event at 2 after those already at 2.
    const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                     [](float t, const ClipEvent& e) { return t < e.time; });
    events_.insert(at, ClipEvent{time, std::move(name)});
}

}  // namespace sl
