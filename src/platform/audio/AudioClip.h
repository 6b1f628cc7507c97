// A sound as the mixer plays it: mono samples in -1..1 at the mixer's rate.
#pragma once

#include <string>
#include <vector>

namespace sl {

struct AudioClip {
    static constexpr int kSampleRate = 48000;

    std::string name;
    std::vector<float> samples;

    double length() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace sl
