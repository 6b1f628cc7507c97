// A named function event at a time in an animation clip.
#pragma once

#include <string>
#include <utility>

struct AniEventMessage {
    float interTime = 0;   // seconds into the clip
    std::string funcName;  // the function the event calls

    AniEventMessage() = default;
    AniEventMessage(float time, std::string name) : interTime(time), funcName(std::move(name)) {}

    bool operator==(const AniEventMessage&) const = default;
};
