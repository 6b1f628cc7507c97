// The vibrator service as the game calls it: one-shot vibrations with a duration and an amplitude,
// waveforms (segments of a duration and an amplitude, optionally repeating), cancel, and what the
// device can do. A backend renders the calls on a device; NullVibrator renders nothing.
//
// Amplitudes are 1..255, or kDefaultAmplitude for the device's own strength; in a waveform 0 is a
// pause. Invalid arguments raise std::invalid_argument.
#pragma once

#include <cstdint>
#include <vector>

namespace sl {

class Vibrator {
  public:
    static constexpr int kDefaultAmplitude = -1;

    virtual ~Vibrator() = default;

    virtual void vibrate(std::int64_t milliseconds, int amplitude = kDefaultAmplitude) = 0;
    // Segment i lasts timings[i] ms at amplitudes[i]. After the last segment it starts again at
    // segment `repeat`, or ends when `repeat` is -1.
    virtual void vibrateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                                 int repeat) = 0;
    // Timings alone alternate off and on, starting with off, at the default amplitude.
    virtual void vibratePattern(const std::vector<std::int64_t>& timings, int repeat);
    // Stops whatever is vibrating.
    virtual void cancel() = 0;
    virtual bool hasVibrator() const = 0;
    virtual bool hasAmplitudeControl() const = 0;

    // Time passes (seconds): waveforms move on segment by segment.
    virtual void step(double) {}

    // The amplitudes vibratePattern plays its timings with.
    static std::vector<int> patternAmplitudes(std::size_t count);
    // std::invalid_argument unless the call is well formed.
    static void checkOneShot(std::int64_t milliseconds, int amplitude);
    static void checkWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                              int repeat);
};

// Headless: no device, nothing vibrates.
class NullVibrator : public Vibrator {
  public:
    void vibrate(std::int64_t, int) override {}
    void vibrateWaveform(const std::vector<std::int64_t>&, const std::vector<int>&, int) override {}
    void cancel() override {}
    bool hasVibrator() const override { return false; }
    bool hasAmplitudeControl() const override { return false; }
};

}  // namespace sl
