// Every call made to the vibrator service, in order, with the game time it was made at: tests read
// it, and the run report counts it. It is kept whatever the device, headless too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sl {

struct VibrationCall {
    enum class Kind : unsigned char { OneShot, Waveform, Cancel };

    Kind kind = Kind::OneShot;
    double time = 0;                    // game time of the call
    std::int64_t milliseconds = 0;      // one-shot
    int amplitude = 0;                  // one-shot; -1 is the default amplitude
    std::vector<std::int64_t> timings;  // waveform
    std::vector<int> amplitudes;        // waveform
    int repeat = -1;                    // waveform

    bool operator==(const VibrationCall&) const = default;
};

class VibrationRecorder {
  public:
    void record(VibrationCall call) { calls_.push_back(std::move(call)); }
    const std::vector<VibrationCall>& calls() const { return calls_; }
    std::size_t count() const { return calls_.size(); }
    std::size_t count(VibrationCall::Kind kind) const;
    void clear() { calls_.clear(); }

  private:
    std::vector<VibrationCall> calls_;
};

}  // namespace sl
