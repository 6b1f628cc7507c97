/*
 * Builds sounds sample by sample in a float buffer: note() adds harmonic tones read from one
 * shared sine table, noise() adds filtered random samples. Both find their first sample with
 * slot(), take their level from an Envelope stepped once per sample, and add to what is already
 * there, so sounds can overlap. Sums are not limited on the way, so normalise() belongs after the
 * last sound.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sl::synth {
namespace {

constexpr std::size_t kTableSize = std::size_t{1} << kSineTableBits;

}  // namespace

const float* sineTable() {
    // Built at the first call and shared from then on. The extra entry lets sine() read t[1] even
    // when the phase falls in the last of the 4096 steps.
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (std::size_t i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kTableSize));
        return t;
    }();
    return table.data();
}

double noteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kRate));
}

Phase toPhase(double cycles) {
    const double wrapped = cycles - std::floor(cycles);
    // A tiny negative input such as -1e-20 wraps to exactly 1.0, making the product 2^32. Going
    // through 64 bits turns that into phase 0; converting it straight to 32 bits would be
    // undefined.
    return static_cast<Phase>(static_cast<std::uint64_t>(wrapped * 4294967296.0));
}

float Noise::next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(static_cast<double>(state_ >> 40) / static_cast<double>(1ull << 24) * 2.0 -
                              1.0);
}

float LowPass::run(float x, double hz) {
    const auto k = static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kRate));
    y_ += k * (x - y_);
    return y_;
}

float StateVariable::tuning(double hz) {
    // Stable well below a sixth of the rate, which is all the sounds ask of it.
    return static_cast<float>(2.0 * std::sin(3.141592653589793 * std::min(hz, kRate / 6) / kRate));
}

StateVariable::Out StateVariable::run(float x, float f, float q) {
    // The order matters: low uses the previous band, high the new low and the previous band, and
    // band the new high.
    low_ += f * band_;
    const float high = x - low_ - q * band_;
    band_ += f * high;
    return {low_, band_, high};
}

Buffer::Buffer(double seconds, bool circular) : samples_(samplesFor(seconds), 0.0f), circular_(circular) {}

std::size_t Buffer::slot(std::size_t index) const {
    // An empty buffer has no size to divide by; 0 equals its size, so callers still see the index
    // as past the end.
    if (samples_.empty()) return 0;
    if (circular_) return index % samples_.size();
    return std::min(index, samples_.size());
}

void Buffer::add(std::size_t index, float value) {
    if (const std::size_t at = slot(index); at < samples_.size()) samples_[at] += value;
}

Buffer::Envelope Buffer::shape(double attack, double decay, double release, double length) {
    // The fall is a running product: one exp per sound, not per sample.
    return {std::max(attack, 1.0 / kRate), std::clamp(release, 1.0 / kRate, std::max(length, 1.0 / kRate)),
            length, std::exp(-1.0 / (std::max(decay, 1e-4) * kRate))};
}

double Buffer::Envelope::at(double t) {
    double env = std::min(1.0, t / attack);
    // The decay holds at 1 through the attack, then falls one step per call, so t must advance by
    // one sample each time.
    if (t > attack) decayed *= fall;
    env *= decayed;
    const double left = length - t;
    if (left < release) env *= std::max(left, 0.0) / release;
    return env;
}

void Buffer::note(const Note& n) {
    const std::size_t count = samplesFor(n.length);
    const double glide = n.glideTo > 0 ? std::log2(n.glideTo / n.hz) : 0.0;
    const bool bends = glide != 0.0 || n.vibratoDepth > 0;
    Envelope envelope = shape(n.attack, n.decay, n.release, n.length);
    std::size_t at = slot(samplesFor(n.start));
    Phase phase = 0;
    auto step = static_cast<Phase>(n.hz / kRate * 4294967296.0);
    for (std::size_t i = 0; i < count && at < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A bending pitch is worked out every 16 samples (a third of a millisecond): smooth to the
        // ear, and it keeps the exponentials out of the inner loop.
        if (bends && i % 16 == 0) {
            // Without vibrato, a slide from 440 to 880 Hz has glide 1, so halfway through this is
            // 6 semitones, about 622 Hz.
            double semitones = glide * 12.0 * (t / n.length);
            if (n.vibratoDepth > 0) semitones += n.vibratoDepth * sine(n.vibratoHz * t);
            step = static_cast<Phase>(n.hz * std::exp2(semitones / 12.0) / kRate * 4294967296.0);
        }
        samples_[at] += static_cast<float>(n.gain * envelope.at(t)) * tone(n.harmonics, phase);
        phase += step;
        if (++at == samples_.size() && circular_) at = 0;
    }
}

void Buffer::noise(const Burst& b, Noise& source) {
    const std::size_t count = samplesFor(b.length);
    Envelope envelope = shape(b.attack, b.decay, b.release, b.length);
    StateVariable filter;
    // In octaves, negative for a falling sweep; both frequencies must be above zero.
    const double sweep = std::log2(b.toHz / b.fromHz);
    std::size_t at = slot(samplesFor(b.start));
    float tuning = StateVariable::tuning(b.fromHz);
    const auto damping = static_cast<float>(b.damping);
    for (std::size_t i = 0; i < count && at < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (sweep != 0.0 && i % 16 == 0)
            tuning = StateVariable::tuning(b.fromHz * std::exp2(sweep * t / b.length));
        const StateVariable::Out f = filter.run(source.next(), tuning, damping);
        const float x = b.filter == Filter::Low ? f.low : b.filter == Filter::Band ? f.band : f.high;
        samples_[at] += static_cast<float>(b.gain * envelope.at(t)) * x;
        if (++at == samples_.size() && circular_) at = 0;
    }
}

void Buffer::normalise(float peak) {
    float top = 0;
    for (float v : samples_) top = std::max(top, std::abs(v));
    // A silent buffer has no peak to scale by and stays as it is.
    if (top > 0)
        for (float& v : samples_) v *= peak / top;
}

void Buffer::fadeOut(double seconds) {
    const std::size_t n = std::min(samplesFor(seconds), samples_.size());
    // With n = 4 the factors, from the last sample backwards, are 0, 0.25, 0.5 and 0.75.
    for (std::size_t i = 0; i < n; ++i)
        samples_[samples_.size() - 1 - i] *=
            static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
}

}  // namespace sl::synth
