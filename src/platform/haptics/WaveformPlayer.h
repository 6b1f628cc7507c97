// Plays a waveform segment by segment as time passes, for backends whose device takes one strength
// at a time: after every advance it says which amplitude holds now and for how much longer.
#pragma once

#include <cstdint>
#include <vector>

namespace sl {

class WaveformPlayer {
  public:
    // Starts at the first segment that has a length; the arguments are assumed checked.
    void start(std::vector<std::int64_t> timings, std::vector<int> amplitudes, int repeat);
    void stop();
    bool playing() const { return playing_; }
    // The current segment's amplitude (0: off) and its time left, in ms.
    int amplitude() const { return playing_ ? amplitudes_[segment_] : 0; }
    double remaining() const { return playing_ ? static_cast<double>(timings_[segment_]) - elapsed_ : 0; }

    // Moves on by this many ms; true when the segment changed or the waveform ended, so the device
    // wants the new amplitude.
    bool advance(double milliseconds);

  private:
    // From segment_, skips segments of no length, wrapping to the repeat index; false at the end.
    bool settle();

    std::vector<std::int64_t> timings_;
    std::vector<int> amplitudes_;
    int repeat_ = -1;
    std::size_t segment_ = 0;
    double elapsed_ = 0;  // ms into the current segment
    bool playing_ = false;
};

}  // namespace sl
