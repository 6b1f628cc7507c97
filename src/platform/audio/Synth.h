// The small synthesizer the game's sounds are made with at start-up: oscillators read from one
// sine table (start-up must stay quick, even in sanitizer builds), envelopes, a fixed noise source,
// simple filters, and a buffer that notes are added into.
//
// A buffer can be circular: what rings past its end wraps round to its start, so a looping piece
// has no seam where the loop closes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sl::synth {

inline constexpr double kRate = 48000.0;
inline constexpr double kTwoPi = 6.283185307179586;

// Equal temperament, A4 (note 69) = 440 Hz.
double noteHz(double midi);
std::size_t samplesFor(double seconds);

// A phase as a fraction of a cycle in 32 bits: it wraps by itself, and harmonic h of a phase is
// simply phase·h.
using Phase = std::uint32_t;
Phase toPhase(double cycles);

inline constexpr std::size_t kSineTableBits = 12;
// One full cycle of the sine, plus the first entry again at the end.
const float* sineTable();

// sin(2π·phase), from the table with linear interpolation; good to about -100 dB.
inline float sine(Phase phase) {
    // The top bits pick the table entry, the others interpolate.
    constexpr unsigned fracBits = 32 - kSineTableBits;
    const float* t = sineTable() + (phase >> fracBits);
    const float frac = static_cast<float>(phase & ((1u << fracBits) - 1)) * (1.0f / (1u << fracBits));
    return t[0] + (t[1] - t[0]) * frac;
}
inline float sine(double cycles) {
    return sine(toPhase(cycles));
}

// A deterministic noise source in -1..1, so every run makes the same sounds.
class Noise {
  public:
    explicit Noise(std::uint64_t seed = 0x5EED) : state_(seed) {}
    float next();

  private:
    std::uint64_t state_;
};

// One-pole low-pass; `hz` may change from sample to sample.
class LowPass {
  public:
    float run(float x, double hz);

  private:
    float y_ = 0;
};

// Chamberlin state-variable filter; band-pass and high-pass outputs of one step.
class StateVariable {
  public:
    struct Out {
        float low, band, high;
    };
    // The tuning of a centre frequency; worth keeping while the frequency stays.
    static float tuning(double hz);
    Out run(float x, float tuning, float damping);

  private:
    float low_ = 0, band_ = 0;
};

// The relative strengths of a tone's harmonics, from the fundamental up.
using Harmonics = std::span<const float>;
inline constexpr float kPure[] = {1.0f};
inline constexpr float kSoftSquare[] = {1.0f, 0.0f, 0.30f, 0.0f, 0.14f, 0.0f, 0.06f};
inline constexpr float kMellow[] = {1.0f, 0.35f, 0.12f, 0.05f};
inline constexpr float kBrass[] = {1.0f, 0.62f, 0.45f, 0.32f, 0.22f, 0.14f, 0.09f, 0.05f};
inline constexpr float kBell[] = {1.0f, 0.0f, 0.0f, 0.35f, 0.0f, 0.0f, 0.0f, 0.15f};

// Sum of harmonics at a phase of the fundamental.
inline float tone(Harmonics harmonics, Phase phase) {
    float sum = 0;
    for (std::size_t h = 0; h < harmonics.size(); ++h)
        if (harmonics[h] != 0.0f) sum += harmonics[h] * sine(static_cast<Phase>(phase * (h + 1)));
    return sum;
}

// Where sounds are added up. Times are in seconds from the buffer's start.
class Buffer {
  public:
    Buffer(double seconds, bool circular);

    std::vector<float>& samples() { return samples_; }
    std::size_t size() const { return samples_.size(); }
    // Adds at sample `index` (wrapped round when circular, dropped past the end otherwise).
    void add(std::size_t index, float value);
    // Where sample `index` lands: wrapped round when circular; size() when it falls off the end.
    std::size_t slot(std::size_t index) const;

    // A note: attack, exponential decay, and a release that reaches exactly zero at `length`.
    struct Note {
        double start = 0;
        double hz = 440;
        double gain = 0.5;
        double length = 0.3;
        double attack = 0.004;
        double decay = 0.3;     // time constant of the fall after the attack
        double release = 0.03;  // closing fade at the end of the length
        double vibratoHz = 0;
        double vibratoDepth = 0;  // in semitones
        double glideTo = 0;       // a target pitch the note slides to over its length, 0 = none
        Harmonics harmonics = kPure;
    };
    void note(const Note& n);

    // Filtered noise with the same kind of envelope; the filter's centre moves from `fromHz` to
    // `toHz` (exponentially) over the length.
    enum class Filter : unsigned char { Low, Band, High };
    struct Burst {
        double start = 0;
        double gain = 0.5;
        double length = 0.2;
        double attack = 0.002;
        double decay = 0.05;
        double release = 0.02;
        double fromHz = 2000;
        double toHz = 2000;
        double damping = 0.7;  // band width of the band-pass, lower = narrower
        Filter filter = Filter::Band;
    };
    void noise(const Burst& b, Noise& source);

    // Scales so the loudest sample is `peak`.
    void normalise(float peak);
    // Fades the last `seconds` linearly to zero (for sounds whose tail is cut by their length).
    void fadeOut(double seconds);

  private:
    // The shared shape of notes and bursts at time t of a sound `length` long; `fall` carries the
    // exponential decay from sample to sample.
    struct Envelope {
        double attack, release, length, fall;
        double decayed = 1.0;
        double at(double t);
    };
    static Envelope shape(double attack, double decay, double release, double length);

    std::vector<float> samples_;
    bool circular_;
};

}  // namespace sl::synth
