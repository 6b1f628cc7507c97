/*
 * Each request takes the same path: check the arguments, record the call with its time, pass it to
 * the backend. A bad argument throws at the first step, so it leaves no record and never reaches
 * the device. backend_ is never null, because a missing one is replaced by NullVibrator, and the
 * other methods use it without a test.
 */
#include "platform/haptics/HapticsService.h"

#include "platform/core/Scene.h"

namespace sl {

HapticsService::HapticsService(std::unique_ptr<Vibrator> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullVibrator>()) {}

void HapticsService::setBackend(std::unique_ptr<Vibrator> backend) {
    // The outgoing backend is silenced before it is replaced. This cancel goes straight to the
    // device and is not recorded.
    backend_->cancel();
    backend_ = backend ? std::move(backend) : std::make_unique<NullVibrator>();
}

double HapticsService::now() const {
    // Calls made before the first frameStart are stamped 0.
    return clock_ ? clock_->time() : 0.0;
}

void HapticsService::vibrate(std::int64_t milliseconds, int amplitude) {
    checkOneShot(milliseconds, amplitude);
    VibrationCall call;
    call.kind = VibrationCall::Kind::OneShot;
    call.time = now();
    call.milliseconds = milliseconds;
    call.amplitude = amplitude;
    recorder_.record(std::move(call));
    backend_->vibrate(milliseconds, amplitude);
}

void HapticsService::vibrateWaveform(const std::vector<std::int64_t>& timings,
                                     const std::vector<int>& amplitudes, int repeat) {
    checkWaveform(timings, amplitudes, repeat);
    VibrationCall call;
    call.kind = VibrationCall::Kind::Waveform;
    call.time = now();
    call.timings = timings;
    call.amplitudes = amplitudes;
    call.repeat = repeat;
    recorder_.record(std::move(call));
    backend_->vibrateWaveform(timings, amplitudes, repeat);
}

void HapticsService::cancel() {
    VibrationCall call;
    call.kind = VibrationCall::Kind::Cancel;
    call.time = now();
    recorder_.record(std::move(call));
    backend_->cancel();
}

void HapticsService::frameStart(Scene& scene) {
    clock_ = &scene.clock();
}

void HapticsService::advance(Scene& scene) {
    backend_->step(scene.clock().unscaledDelta());
}

}  // namespace sl
