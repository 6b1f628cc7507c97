#include "platform/audio/BuiltInClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace sl {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = AudioClip::kSampleRate;

double noteFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

void normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
}

// A fixed noise source, so the clips are the same on every run.
class Noise {
  public:
    float next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(static_cast<double>(state_ >> 40) / static_cast<double>(1ull << 24) * 2.0 -
                                  1.0);
    }

  private:
    std::uint64_t state_ = 0x5EED;
};

// Adds a soft plucked note; what rings past the end of a looping clip wraps round to its start,
// so the loop has no seam.
void pluck(std::vector<float>& out, double start, int midi, double gain, double decay, double gate) {
    const double f = noteFrequency(midi);
    const std::size_t first = samplesFor(start), count = samplesFor(gate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.005);
        const double fade = 1.0 - t / gate;  // reaches zero at the end of the gate
        const double env = attack * std::exp(-t / decay) * fade * fade;
        const double wave = std::sin(kTwoPi * f * t) + 0.25 * std::sin(2 * kTwoPi * f * t) +
                            0.1 * std::sin(3 * kTwoPi * f * t);
        out[(first + i) % out.size()] += static_cast<float>(gain * env * wave);
    }
}

AudioClip music() {
    // Four bars of C, A minor, F and G at 96 beats a minute: a bass on beats one and three, soft
    // chord pads, and a pentatonic tune in eighths.
    constexpr double beat = 60.0 / 96.0;
    constexpr double bar = 4 * beat;
    static const std::array<std::array<int, 3>, 4> chords = {
        {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    static const std::array<int, 32> tune = {72, 76, 79, 76, 74, 72, 76, -1, 69, 72, 76, 72, 74, 76, 72, -1,
                                             69, 72, 77, 76, 74, 72, 69, -1, 71, 74, 79, 74, 76, 74, 71, -1};
    AudioClip clip{"music", std::vector<float>(samplesFor(4 * bar), 0.0f)};
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const double t0 = static_cast<double>(b) * bar;
        pluck(clip.samples, t0, chords[b][0] - 24, 0.30, 0.5, 1.2);
        pluck(clip.samples, t0 + 2 * beat, chords[b][0] - 24, 0.24, 0.5, 1.2);
        for (int note : chords[b]) pluck(clip.samples, t0, note, 0.06, 1.2, bar);
    }
    for (std::size_t i = 0; i < tune.size(); ++i)
        if (tune[i] > 0) pluck(clip.samples, static_cast<double>(i) * beat / 2, tune[i], 0.16, 0.22, 0.6);
    normalise(clip.samples, 0.5f);
    return clip;
}

AudioClip tap() {
    AudioClip clip{"tap", std::vector<float>(samplesFor(0.04), 0.0f)};
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.001) * std::exp(-t / 0.008);
        clip.samples[i] =
            static_cast<float>(env * (std::sin(kTwoPi * 1400 * t) + 0.3 * std::sin(kTwoPi * 2800 * t)));
    }
    normalise(clip.samples, 0.6f);
    return clip;
}

AudioClip coin() {
    // Two bright notes, B5 then E6.
    AudioClip clip{"coin", std::vector<float>(samplesFor(0.35), 0.0f)};
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const bool second = t >= 0.08;
        const double f = second ? 1318.5 : 987.8;
        const double local = second ? t - 0.08 : t;
        const double env =
            std::min(1.0, local / 0.002) * std::exp(-local / (second ? 0.09 : 0.05)) * (1.0 - t / 0.35);
        const double w = kTwoPi * f * local;
        clip.samples[i] =
            static_cast<float>(env * (std::sin(w) + 0.3 * std::sin(3 * w) + 0.15 * std::sin(5 * w)));
    }
    normalise(clip.samples, 0.5f);
    return clip;
}

AudioClip whoosh() {
    // Noise through a low-pass filter that opens and closes again, swelling and fading.
    constexpr double length = 0.45;
    AudioClip clip{"whoosh", std::vector<float>(samplesFor(length), 0.0f)};
    Noise noise;
    double low = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const double t = static_cast<double>(i) / length / kRate;
        const double cutoff = 300 + 2700 * std::sin(3.14159265 * std::min(1.0, t * 1.4));
        const double k = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        low += k * (noise.next() - low);
        const double swell = std::sin(3.14159265 * t);
        clip.samples[i] = static_cast<float>(low * swell * swell);
    }
    normalise(clip.samples, 0.5f);
    return clip;
}

AudioClip hit() {
    // A thump falling from 160 to 55 Hz, with a short burst of noise on top.
    constexpr double length = 0.22;
    AudioClip clip{"hit", std::vector<float>(samplesFor(length), 0.0f)};
    Noise noise;
    double phase = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 55 + 105 * std::exp(-t / 0.04);
        phase += kTwoPi * f / kRate;
        const double body = std::exp(-t / 0.06) * std::sin(phase);
        const double crack = 0.5 * std::exp(-t / 0.015) * noise.next();
        clip.samples[i] = static_cast<float>((body + crack) * (1.0 - t / length));
    }
    normalise(clip.samples, 0.7f);
    return clip;
}

const std::array<std::shared_ptr<const AudioClip>, 5>& library() {
    static const std::array<std::shared_ptr<const AudioClip>, 5> clips = {
        std::make_shared<const AudioClip>(music()), std::make_shared<const AudioClip>(tap()),
        std::make_shared<const AudioClip>(coin()), std::make_shared<const AudioClip>(whoosh()),
        std::make_shared<const AudioClip>(hit())};
    return clips;
}

}  // namespace

std::shared_ptr<const AudioClip> builtInClip(BuiltInClip which) {
    return library()[static_cast<std::size_t>(which)];
}

std::shared_ptr<const AudioClip> builtInClip(std::string_view name) {
    for (const auto& clip : library())
        if (clip->name == name) return clip;
    return nullptr;
}

}  // namespace sl
