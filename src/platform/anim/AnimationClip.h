// A named animation clip: keyed local position, rotation and scale tracks on body parts (child
// objects found by name below the animated object), a length, and named events at times in it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace sl {

enum class TrackProperty { Position, Rotation, Scale };

// A key of a track: a position, a scale, or a rotation as Euler angles in degrees.
struct VectorKey {
    float time = 0;
    glm::vec3 value{0.0f};
};

// A named moment of a clip; the controller playing the clip calls the handler of that name.
struct ClipEvent {
    float time = 0;
    std::string name;
    bool operator==(const ClipEvent&) const = default;
};

// One property of one body part over the clip, linear between keys and held before the first and
// after the last.
class ClipTrack {
  public:
    ClipTrack(std::string part, TrackProperty property, const std::vector<VectorKey>& keys);

    const std::string& part() const { return part_; }
    TrackProperty property() const { return property_; }
    glm::vec3 sampleVector(float time) const;
    glm::quat sampleRotation(float time) const;

  private:
    // The key before `time` and the share of the way to the next one.
    std::size_t locate(float time, float& share) const;

    std::string part_;
    TrackProperty property_;
    std::vector<float> times_;
    std::vector<glm::vec3> vectors_;
    std::vector<glm::quat> rotations_;
};

class AnimationClip {
  public:
    // Length in seconds, more than 0; std::invalid_argument otherwise.
    AnimationClip(std::string name, float length, bool looping = true);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool looping() const { return looping_; }

    // Keys with strictly increasing times; std::invalid_argument otherwise.
    AnimationClip& addPositionTrack(std::string part, const std::vector<VectorKey>& keys);
    AnimationClip& addRotationTrack(std::string part, const std::vector<VectorKey>& eulerDegrees);
    AnimationClip& addScaleTrack(std::string part, const std::vector<VectorKey>& keys);
    const std::vector<ClipTrack>& tracks() const { return tracks_; }

    // Events change at run time; controllers see the change once they bind again. A time outside
    // 0 … length is std::invalid_argument.
    void addEvent(float time, std::string name);
    void clearEvents() { events_.clear(); }
    // In time order; events at the same time in the order they were added.
    const std::vector<ClipEvent>& events() const { return events_; }

  private:
    std::string name_;
    float length_;
    bool looping_;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;
};

}  // namespace sl
