/*
 * Renders the background tune from note tables into one looping buffer. The chord table drives
 * both the bass and the stabs, the melody table drives the lead, and the drums follow bar numbers
 * alone, so a change of harmony needs edits to the two tables but none to the beat. Each part
 * turns bar and eighth into seconds through the same helper, which keeps them in step, and adds
 * its sound to what is already in the buffer. Scaling to the requested peak comes last, once the
 * sum of the parts is known.
 */
#include "platform/audio/Music.h"

#include <array>
#include <cstddef>

#include "platform/audio/Synth.h"

namespace sl {
namespace {

using synth::Buffer;
using synth::noteHz;

constexpr double kEighth = music::kBeat / 2;
// Both markers sit below the real note numbers, so one test for zero or less skips them. They must
// stay distinct: a hold lengthens the note before it, a rest ends it.
constexpr int kRest = -1;
constexpr int kHold = 0;  // the note before rings on

struct Chord {
    int root;                 // bass note
    std::array<int, 3> stab;  // the offbeat chord, around middle C
};

// The stabs are voiced in whatever inversion stays between notes 57 and 67, so the harmony changes
// without large leaps while the roots move below.
constexpr Chord kC{48, {60, 64, 67}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};

// Two phrases, each played twice with a different ending: A A' B B'.
constexpr std::array<Chord, music::kBars> kChords = {kC,  kG, kAm, kF, kC,  kG, kF, kG,
                                                     kAm, kF, kC,  kG, kAm, kF, kG, kG};

// The tune in eighths, eight to a bar.
constexpr std::array<std::array<int, 8>, music::kBars> kTune = {{
    {76, kHold, 79, kHold, 84, kHold, 79, 76},
    {74, kHold, 79, kHold, 83, kHold, 81, 79},
    {81, kHold, 79, kHold, 76, kHold, 72, 76},
    {77, kHold, 81, kHold, 79, kHold, kRest, kRest},
    {76, kHold, 79, kHold, 84, kHold, 86, 84},
    {83, kHold, 79, kHold, 74, kHold, 79, kHold},
    {81, kHold, 77, kHold, 72, kHold, 77, 81},
    {79, kHold, kHold, kHold, kRest, kRest, 74, 76},
    {76, kRest, 76, 81, kRest, 79, 76, kHold},
    {77, kRest, 77, 81, kRest, 79, 77, kHold},
    {76, kRest, 76, 79, kRest, 84, 83, 84},
    {86, kHold, 83, kHold, 79, kHold, kRest, kRest},
    {81, kHold, 84, kHold, 88, kHold, 86, 84},
    {81, kHold, 77, kHold, 81, kHold, 84, kHold},
    {83, kHold, 86, kHold, 83, kHold, 79, kHold},
    {74, 76, 79, 81, 83, kHold, kRest, kRest},
}};

// Both indices count from zero: bar 3, eighth 5 gives 3 * 2 + 5 * 0.25 = 7.25 s.
double eighthTime(int bar, int eighth) {
    return bar * music::kBar + eighth * kEighth;
}

void lead(Buffer& out) {
    // Drawn on its own, then laid in with a dotted-eighth echo that wraps round like everything
    // else.
    Buffer dry(music::kLength, true);
    for (int bar = 0; bar < music::kBars; ++bar)
        for (int e = 0; e < 8; ++e) {
            const int midi = kTune[static_cast<std::size_t>(bar)][static_cast<std::size_t>(e)];
            if (midi <= 0) continue;
            int eighths = 1;
            // Counts the holds that follow, up to the bar line. A 79 followed by one hold gives 2
            // eighths, so a length of 2 * 0.25 * 0.92 = 0.46 s, with a small gap before the next
            // note. A hold placed first in a bar would not extend the previous bar's note; it
            // would just be silent.
            for (int next = e + 1;
                 next < 8 && kTune[static_cast<std::size_t>(bar)][static_cast<std::size_t>(next)] == kHold;
                 ++next)
                ++eighths;
            dry.note({.start = eighthTime(bar, e),
                      .hz = noteHz(midi),
                      .gain = 0.22,
                      .length = eighths * kEighth * 0.92,
                      .attack = 0.008,
                      .decay = 0.45,
                      .release = 0.05,
                      .vibratoHz = 5.5,
                      .vibratoDepth = eighths > 1 ? 0.12 : 0.0,
                      .harmonics = synth::kSoftSquare});
        }
    const std::size_t echo1 = synth::samplesFor(3 * kEighth), echo2 = synth::samplesFor(6 * kEighth);
    const std::vector<float>& s = dry.samples();
    // The echoes are read from the separate lead buffer, as the output already holds bass and
    // stabs that would otherwise echo too. Reading the untouched dry signal also keeps the two
    // repeats, 0.75 s and 1.5 s late, from feeding each other.
    for (std::size_t i = 0; i < s.size(); ++i) {
        out.add(i, s[i]);
        out.add(i + echo1, 0.28f * s[i]);
        out.add(i + echo2, 0.10f * s[i]);
    }
}

void bass(Buffer& out) {
    // Root, root again on the "and" of two, the fifth on three, the octave on the "and" of four.
    constexpr std::array<std::pair<int, int>, 4> pattern = {{{0, 0}, {3, 0}, {4, 7}, {7, 12}}};
    // Offsets are semitones above the bar's root: over G (43) the four hits are 43, 43, 50 and 55.
    // The shorter length of 0.22 s stays under one eighth, since the hits on eighths 3 and 4 are
    // neighbours.
    for (int bar = 0; bar < music::kBars; ++bar)
        for (auto [eighth, offset] : pattern)
            out.note({.start = eighthTime(bar, eighth),
                      .hz = noteHz(kChords[static_cast<std::size_t>(bar)].root + offset),
                      .gain = 0.34,
                      .length = eighth == 0 ? 0.42 : 0.22,
                      .attack = 0.006,
                      .decay = 0.22,
                      .release = 0.04,
                      .harmonics = synth::kBrass});
}

void stabs(Buffer& out) {
    for (int bar = 0; bar < music::kBars; ++bar)
        for (int e = 1; e < 8; e += 2)
            for (int midi : kChords[static_cast<std::size_t>(bar)].stab)
                out.note({.start = eighthTime(bar, e),
                          .hz = noteHz(midi),
                          .gain = 0.045,
                          .length = 0.13,
                          .attack = 0.004,
                          .decay = 0.08,
                          .release = 0.03,
                          .harmonics = synth::kMellow});
}

void drums(Buffer& out) {
    synth::Noise noise(0xD12A);
    auto kick = [&](double t) {
        out.note({.start = t,
                  .hz = 150,
                  .gain = 0.55,
                  .length = 0.28,
                  .attack = 0.002,
                  .decay = 0.11,
                  .release = 0.05,
                  .glideTo = 45});
    };
    // The gain scales noise and tone together, so a softer hit keeps its balance: 0.6 gives 0.54
    // of noise and 0.15 of tone.
    auto snare = [&](double t, double gain) {
        out.noise({.start = t,
                   .gain = gain * 0.9,
                   .length = 0.2,
                   .attack = 0.001,
                   .decay = 0.06,
                   .release = 0.04,
                   .fromHz = 2200,
                   .toHz = 1500,
                   .damping = 1.1},
                  noise);
        out.note({.start = t,
                  .hz = 200,
                  .gain = gain * 0.25,
                  .length = 0.1,
                  .attack = 0.001,
                  .decay = 0.03,
                  .release = 0.03,
                  .glideTo = 160});
    };
    auto hat = [&](double t, double gain, double length) {
        out.noise({.start = t,
                   .gain = gain,
                   .length = length,
                   .attack = 0.001,
                   .decay = length / 3,
                   .release = 0.01,
                   .fromHz = 7500,
                   .toHz = 7500,
                   .filter = Buffer::Filter::High},
                  noise);
    };
    for (int bar = 0; bar < music::kBars; ++bar) {
        kick(eighthTime(bar, 0));
        kick(eighthTime(bar, 4));
        if (bar % 2 == 1) kick(eighthTime(bar, 5));
        const bool fill = bar == music::kBars - 1;
        snare(eighthTime(bar, 2), 1.0);
        snare(eighthTime(bar, 6), 1.0);
        // The last bar adds two softer hits around the regular one on eighth 6, leading back into
        // the loop's start.
        if (fill) {
            snare(eighthTime(bar, 5), 0.6);
            snare(eighthTime(bar, 7), 0.8);
        }
        for (int e = 0; e < 8; ++e) {
            // The final eighth of every fourth bar (indices 3, 7, 11, 15) rings longer, marking
            // the end of a four-bar group.
            const bool open = e == 7 && bar % 4 == 3;
            hat(eighthTime(bar, e), e % 2 == 1 ? 0.10 : 0.06, open ? 0.22 : 0.05);
        }
    }
}

}  // namespace

std::vector<float> composeMusic(float peak) {
    Buffer out(music::kLength, true);
    bass(out);
    stabs(out);
    lead(out);
    drums(out);
    // The gains in the parts only set their balance with each other; this call sets the final
    // level, so it has to follow the last part added.
    out.normalise(peak);
    return std::move(out.samples());
}

}  // namespace sl
