/*
 * Moves the level linearly towards silence, the ducked share or full volume, with being out taking
 * precedence over ducking.
 */
#include "framework/MusicLevel.h"

#include <algorithm>

namespace sl {

void MusicLevel::duck(double until) {
    // The later end wins, so a short effect cannot cut short the ducking of a longer one.
    duckedUntil_ = std::max(duckedUntil_, until);
}

void MusicLevel::setOut(bool out) {
    out_ = out;
}

float MusicLevel::advance(double now) {
    const auto dt = static_cast<float>(std::max(now - time_, 0.0));
    time_ = std::max(time_, now);
    const float target = out_ ? 0.0f : (now < duckedUntil_ ? kDucked : kFull);
    if (level_ > target) {
        // Each way of going down moves over its whole range in its own time.
        const double seconds = out_ ? kFailFadeSeconds : kDuckSeconds;
        const float range = out_ ? kFull : kFull - kDucked;
        level_ = std::max(target, level_ - dt * range / static_cast<float>(seconds));
    } else if (level_ < target) {
        // From silence the level climbs to 0.4 in 0.24 s at the come-back rate, then takes 0.45 s
        // to reach full.
        const double seconds = level_ < kDucked ? kComeBackSeconds : kReturnSeconds;
        const float range = level_ < kDucked ? kFull : kFull - kDucked;
        level_ = std::min(target, level_ + dt * range / static_cast<float>(seconds));
    }
    return level_;
}

}  // namespace sl
