// A vibrator that can only be on for a while or off, with no strength: the browser's vibration call
// (navigator.vibrate). Amplitudes are dropped, a waveform plays segment by segment as time passes
// (every segment with an amplitude above 0 is on), and a new call replaces the one in progress, as
// on the phone. The device is a function that turns the motor on for some milliseconds (0: off), so
// the rules here run the same with or without a browser.
#pragma once

#include <functional>
#include <memory>

#include "platform/haptics/Vibrator.h"
#include "platform/haptics/WaveformPlayer.h"

namespace sl {

class OnOffVibrator : public Vibrator {
  public:
    using Motor = std::function<void(std::int64_t milliseconds)>;

    // `present` says whether the device has a vibrator at all; without one nothing reaches `motor`.
    OnOffVibrator(Motor motor, bool present);

    void vibrate(std::int64_t milliseconds, int amplitude = kDefaultAmplitude) override;
    void vibrateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                         int repeat) override;
    void cancel() override;
    bool hasVibrator() const override { return present_; }
    bool hasAmplitudeControl() const override { return false; }
    void step(double seconds) override;

  private:
    void run(std::int64_t milliseconds);
    void playSegment();

    Motor motor_;
    bool present_;
    bool on_ = false;
    WaveformPlayer waveform_;
};

// The browser's vibration call (in the browser edition only); no vibrator where the browser has none.
std::unique_ptr<Vibrator> browserVibrator();

}  // namespace sl
