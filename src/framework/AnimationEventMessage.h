// A named function event at a time in an animation clip.
#pragma once

#include <string>
#include <utility>

namespace sl {

struct AnimationEventMessage {
    float interTime = 0;   // seconds into the clip
    std::string funcName;  // the function the event calls

    AnimationEventMessage() = default;
    AnimationEventMessage(float time, std::string name) : interTime(time), funcName(std::move(name)) {}

    bool operator==(const AnimationEventMessage&) const = default;
};

}  // namespace sl
