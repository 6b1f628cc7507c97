// The vibrator service of a scene: checks and records every call, then hands it to the backend
// (SDL controller rumble on the desktop, nothing headless), and moves the backend's waveforms on
// with the clock's unscaled time, so a slowed-down game does not stretch a vibration.
#pragma once

#include <memory>

#include "platform/core/Service.h"
#include "platform/haptics/VibrationRecorder.h"
#include "platform/haptics/Vibrator.h"

namespace sl {

class Clock;

class HapticsService : public Service, public Vibrator {
  public:
    // Null means no device (NullVibrator).
    explicit HapticsService(std::unique_ptr<Vibrator> backend = nullptr);

    void vibrate(std::int64_t milliseconds, int amplitude = kDefaultAmplitude) override;
    void vibrateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                         int repeat) override;
    void cancel() override;
    bool hasVibrator() const override { return backend_->hasVibrator(); }
    bool hasAmplitudeControl() const override { return backend_->hasAmplitudeControl(); }
    void step(double seconds) override { backend_->step(seconds); }

    const VibrationRecorder& recorder() const { return recorder_; }
    VibrationRecorder& recorder() { return recorder_; }
    Vibrator& backend() { return *backend_; }
    // From now on calls go to this backend (null: none); the recording carries on.
    void setBackend(std::unique_ptr<Vibrator> backend);

    void frameStart(Scene& scene) override;
    void advance(Scene& scene) override;

  private:
    double now() const;

    std::unique_ptr<Vibrator> backend_;
    VibrationRecorder recorder_;
    const Clock* clock_ = nullptr;  // the clock of the scene that runs this service
};

}  // namespace sl
