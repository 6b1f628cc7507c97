// The desktop's vibrator: rumble on the first game controller that has it, at strength
// amplitude / 255 (the default amplitude is full strength) on both motors. Waveforms play segment
// by segment as time passes. With no controller there is no vibrator; one plugged in later is
// picked up at the next call.
#pragma once

#include "platform/haptics/Vibrator.h"
#include "platform/haptics/WaveformPlayer.h"

struct _SDL_GameController;

namespace sl {

class SdlRumbleVibrator : public Vibrator {
  public:
    SdlRumbleVibrator();
    ~SdlRumbleVibrator() override;
    SdlRumbleVibrator(const SdlRumbleVibrator&) = delete;
    SdlRumbleVibrator& operator=(const SdlRumbleVibrator&) = delete;

    void vibrate(std::int64_t milliseconds, int amplitude = kDefaultAmplitude) override;
    void vibrateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                         int repeat) override;
    void cancel() override;
    bool hasVibrator() const override;
    bool hasAmplitudeControl() const override { return hasVibrator(); }
    void step(double seconds) override;

    // The motor strength SDL is given for an amplitude.
    static unsigned short strength(int amplitude);

  private:
    // The controller, opened now if there was none or the last one went away; null if none.
    _SDL_GameController* controller() const;
    void rumble(int amplitude, double milliseconds);

    bool subsystem_ = false;
    mutable _SDL_GameController* controller_ = nullptr;
    WaveformPlayer waveform_;
};

}  // namespace sl
