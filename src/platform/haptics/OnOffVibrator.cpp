/*
 * Requests end in run, the one place that calls the motor. A waveform goes out as one timed burst
 * per segment, and step calls the motor again only when the segment changes or the waveform ends.
 */
#include "platform/haptics/OnOffVibrator.h"

#include <cmath>
#include <utility>

namespace sl {

OnOffVibrator::OnOffVibrator(Motor motor, bool present) : motor_(std::move(motor)), present_(present) {}

void OnOffVibrator::run(std::int64_t milliseconds) {
    if (!present_ || !motor_) return;
    // Turning off what is already off is no call at all: the browser counts every call.
    if (milliseconds <= 0 && !on_) return;
    // This is the last order given, not the motor's state: it stays true after a burst runs out by
    // itself.
    on_ = milliseconds > 0;
    motor_(on_ ? milliseconds : 0);
}

void OnOffVibrator::playSegment() {
    if (waveform_.amplitude() == 0) {
        run(0);
        return;
    }
    // Rounded up so the burst covers the whole segment: 40.3 ms left asks for 41.
    run(static_cast<std::int64_t>(std::ceil(waveform_.remaining())));
}

void OnOffVibrator::vibrate(std::int64_t milliseconds, int amplitude) {
    checkOneShot(milliseconds, amplitude);
    waveform_.stop();
    run(milliseconds);
}

void OnOffVibrator::vibrateWaveform(const std::vector<std::int64_t>& timings,
                                    const std::vector<int>& amplitudes, int repeat) {
    checkWaveform(timings, amplitudes, repeat);
    waveform_.start(timings, amplitudes, repeat);
    playSegment();
}

void OnOffVibrator::cancel() {
    waveform_.stop();
    run(0);
}

void OnOffVibrator::step(double seconds) {
    if (!waveform_.advance(seconds * 1000.0)) return;
    playSegment();
}

}  // namespace sl
