/*
 * Holds the argument rules and the off-and-on pattern shorthand that implementations share. The
 * checks either return or throw and change nothing, so they belong before any state is touched. A
 * pattern becomes an ordinary waveform through the virtual call.
 */
#include "platform/haptics/Vibrator.h"

#include <stdexcept>
#include <string>

namespace sl {

void Vibrator::vibratePattern(const std::vector<std::int64_t>& timings, int repeat) {
    vibrateWaveform(timings, patternAmplitudes(timings.size()), repeat);
}

std::vector<int> Vibrator::patternAmplitudes(std::size_t count) {
    std::vector<int> amplitudes(count, 0);
    // Odd segments are on: timings 100, 200, 300 get 0, -1, 0, which waits 100 ms, vibrates for
    // 200 and rests for 300.
    for (std::size_t i = 1; i < count; i += 2) amplitudes[i] = kDefaultAmplitude;
    return amplitudes;
}

void Vibrator::checkOneShot(std::int64_t milliseconds, int amplitude) {
    if (milliseconds <= 0)
        throw std::invalid_argument("vibration: duration must be positive, got " +
                                    std::to_string(milliseconds));
    if (amplitude != kDefaultAmplitude && (amplitude < 1 || amplitude > 255))
        throw std::invalid_argument("vibration: amplitude must be 1..255 or the default, got " +
                                    std::to_string(amplitude));
}

void Vibrator::checkWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                             int repeat) {
    // Compared first, because the loop below uses one index for both lists.
    if (timings.size() != amplitudes.size())
        throw std::invalid_argument("vibration: " + std::to_string(timings.size()) + " timings but " +
                                    std::to_string(amplitudes.size()) + " amplitudes");
    if (timings.empty()) throw std::invalid_argument("vibration: a waveform needs at least one segment");
    for (std::size_t i = 0; i < timings.size(); ++i) {
        // A length of 0 is allowed; WaveformPlayer skips such segments.
        if (timings[i] < 0)
            throw std::invalid_argument("vibration: timing " + std::to_string(i) + " is negative");
        if (amplitudes[i] != kDefaultAmplitude && (amplitudes[i] < 0 || amplitudes[i] > 255))
            throw std::invalid_argument("vibration: amplitude " + std::to_string(i) +
                                        " must be 0..255 or the default");
    }
    // Three segments allow -1 to 2. The cast keeps the comparison signed: against an unsigned
    // size, -1 would become a huge number and be refused.
    if (repeat < -1 || repeat >= static_cast<int>(timings.size()))
        throw std::invalid_argument("vibration: repeat index " + std::to_string(repeat) + " is out of range");
}

}  // namespace sl
