#include "platform/audio/BuiltInClips.h"

#include <array>
#include <utility>

#include "platform/audio/Music.h"
#include "platform/audio/Synth.h"

namespace sl {
namespace {

using synth::Buffer;
using synth::noteHz;
using Filter = Buffer::Filter;

// Loudness of each kind of sound at full volume. The music sits under the effects; frequent
// small sounds (coins) are quieter than rare big ones (the win, the boss's fall); the splash and the
// tap are short and thin, so they get a higher peak to be heard as well.
constexpr float kMusicPeak = 0.55f;

// The buffer is spent afterwards, because its samples are moved into the clip. Add every note and
// noise before calling this.
AudioClip finish(std::string name, Buffer& b, float peak) {
    b.normalise(peak);
    return AudioClip{std::move(name), std::move(b.samples())};
}

AudioClip tap() {
    // A short, dry tick: a sine dropping from 1.5 kHz to 900 Hz in 50 ms.
    Buffer b(0.05, false);
    constexpr float harmonics[] = {1.0f, 0.3f};
    b.note({.hz = 1500,
            .length = 0.05,
            .attack = 0.0008,
            .decay = 0.012,
            .release = 0.01,
            .glideTo = 900,
            .harmonics = harmonics});
    return finish("tap", b, 0.72f);
}

AudioClip toggle() {
    // Two quick blips a fifth apart, C6 then G6.
    Buffer b(0.13, false);
    b.note({.hz = noteHz(84),
            .length = 0.05,
            .attack = 0.002,
            .decay = 0.03,
            .release = 0.01,
            .harmonics = synth::kMellow});
    // Starts exactly where the first blip's length ends and fills the buffer: 0.05 + 0.08 = 0.13.
    // The step from 84 to 91 is seven semitones, a fifth.
    b.note({.start = 0.05,
            .hz = noteHz(91),
            .length = 0.08,
            .attack = 0.002,
            .decay = 0.04,
            .release = 0.02,
            .harmonics = synth::kMellow});
    return finish("toggle", b, 0.45f);
}

AudioClip jump() {
    // A springy rise from 260 to 720 Hz over a breath of air.
    Buffer b(0.28, false);
    // Each recipe with noise makes its own generator from its own constant, 0x1 here up to 0x8 in
    // purchase(). No generator object is shared, so a change to one recipe's noise does not use up
    // values another recipe draws on.
    synth::Noise noise(0x1);
    b.note({.hz = 260,
            .gain = 0.8,
            .length = 0.22,
            .attack = 0.006,
            .decay = 0.12,
            .release = 0.04,
            .glideTo = 720,
            .harmonics = synth::kMellow});
    // The breath swells ten times more slowly than the tone, and outlasts it by 0.06 s to fill the
    // buffer.
    b.noise({.gain = 0.5,
             .length = 0.28,
             .attack = 0.06,
             .decay = 0.1,
             .release = 0.1,
             .fromHz = 900,
             .toHz = 2600,
             .damping = 1.2},
            noise);
    return finish("jump", b, 0.5f);
}

AudioClip doorGood() {
    // A bright rising arpeggio of bells, C6 E6 G6 C7.
    Buffer b(0.6, false);
    constexpr std::array<int, 4> notes = {84, 88, 91, 96};
    // Each bell starts 0.055 s after the one before and is shorter by the same amount, so all four
    // end together at 0.6 s; the last starts at 0.165 and lasts 0.435. The gain climbs from 0.5 to
    // 0.8, leaning the weight towards the top note.
    for (std::size_t i = 0; i < notes.size(); ++i)
        b.note({.start = 0.055 * static_cast<double>(i),
                .hz = noteHz(notes[i]),
                .gain = 0.5 + 0.1 * static_cast<double>(i),
                .length = 0.6 - 0.055 * static_cast<double>(i),
                .attack = 0.002,
                .decay = 0.13,
                .release = 0.08,
                .harmonics = synth::kBell});
    return finish("doorGood", b, 0.55f);
}

AudioClip doorBad() {
    // A brassy "wah-wow" down a fourth, G3 then D3 sagging to C#3 with a wobble.
    Buffer b(0.65, false);
    b.note({.hz = noteHz(55),
            .gain = 0.8,
            .length = 0.16,
            .attack = 0.01,
            .decay = 0.5,
            .release = 0.03,
            .harmonics = synth::kBrass});
    // Begins 0.01 s after the first note ends, which keeps the two syllables apart, and runs to
    // the buffer's end at 0.65. The drop from 55 to 50 is five semitones, a fourth, and the glide
    // to 49 sags one more.
    b.note({.start = 0.17,
            .hz = noteHz(50),
            .length = 0.48,
            .attack = 0.02,
            .decay = 0.4,
            .release = 0.15,
            .vibratoHz = 7,
            .vibratoDepth = 0.3,
            .glideTo = noteHz(49),
            .harmonics = synth::kBrass});
    return finish("doorBad", b, 0.55f);
}

AudioClip splash() {
    // Water: a noise burst whose band falls from 2.5 kHz to 400 Hz, then three rising bubbles.
    Buffer b(0.45, false);
    synth::Noise noise(0x2);
    b.noise({.gain = 1.0,
             .length = 0.35,
             .attack = 0.004,
             .decay = 0.1,
             .release = 0.08,
             .fromHz = 2500,
             .toHz = 400,
             .damping = 0.8},
            noise);
    for (double t : {0.09, 0.16, 0.24})
        b.note({.start = t,
                .hz = 600,
                .gain = 0.25,
                .length = 0.035,
                .attack = 0.002,
                .decay = 0.02,
                .release = 0.01,
                .glideTo = 1300});
    return finish("splash", b, 0.72f);
}

AudioClip hit() {
    // A thump falling from 160 to 55 Hz with a short crack of noise on top.
    Buffer b(0.22, false);
    synth::Noise noise(0x3);
    b.note({.hz = 160,
            .gain = 1.0,
            .length = 0.22,
            .attack = 0.001,
            .decay = 0.06,
            .release = 0.05,
            .glideTo = 55,
            .harmonics = synth::kMellow});
    // Lasts 0.06 s against the thump's 0.22 and decays four times as fast, so only the start of
    // the hit has an edge.
    b.noise({.gain = 0.7,
             .length = 0.06,
             .attack = 0.0005,
             .decay = 0.015,
             .release = 0.02,
             .fromHz = 3000,
             .toHz = 1200,
             .damping = 1.3},
            noise);
    return finish("hit", b, 0.55f);
}

AudioClip arrow() {
    // A thin whistle down from 1.4 kHz, then the thunk of the arrow landing.
    Buffer b(0.2, false);
    synth::Noise noise(0x4);
    b.noise({.gain = 0.6,
             .length = 0.07,
             .attack = 0.003,
             .decay = 0.04,
             .release = 0.02,
             .fromHz = 6000,
             .toHz = 2000,
             .damping = 0.5},
            noise);
    b.note({.hz = 1400,
            .gain = 0.3,
            .length = 0.08,
            .attack = 0.003,
            .decay = 0.05,
            .release = 0.02,
            .glideTo = 500});
    // The thunk lands just as the rush of noise ends at 0.07 s, while the whistle runs 0.01 s into
    // it, so no gap is heard between flight and impact. It ends with the buffer at 0.2.
    b.note({.start = 0.07,
            .hz = 220,
            .gain = 0.9,
            .length = 0.13,
            .attack = 0.001,
            .decay = 0.03,
            .release = 0.04,
            .glideTo = 150,
            .harmonics = synth::kMellow});
    return finish("arrow", b, 0.5f);
}

AudioClip enemyDown() {
    // A pop and a soft square "boop" dropping from 700 to 250 Hz.
    Buffer b(0.25, false);
    synth::Noise noise(0x5);
    b.noise({.gain = 0.6,
             .length = 0.02,
             .attack = 0.0005,
             .decay = 0.005,
             .release = 0.01,
             .fromHz = 1500,
             .toHz = 1500,
             .damping = 1.0},
            noise);
    // Comes in halfway through the 0.02 s pop, so the two run together as one sound.
    b.note({.start = 0.01,
            .hz = 700,
            .gain = 0.8,
            .length = 0.22,
            .attack = 0.004,
            .decay = 0.1,
            .release = 0.05,
            .glideTo = 250,
            .harmonics = synth::kSoftSquare});
    return finish("enemyDown", b, 0.55f);
}

AudioClip bossHit() {
    // A heavy thud (110 to 40 Hz), a crack, and a metallic clang of three inharmonic partials.
    Buffer b(0.4, false);
    synth::Noise noise(0x6);
    b.note({.hz = 110,
            .gain = 1.0,
            .length = 0.35,
            .attack = 0.001,
            .decay = 0.1,
            .release = 0.08,
            .glideTo = 40,
            .harmonics = synth::kMellow});
    b.noise({.gain = 0.6,
             .length = 0.1,
             .attack = 0.0005,
             .decay = 0.03,
             .release = 0.03,
             .fromHz = 3000,
             .toHz = 3000,
             .filter = Filter::Low},
            noise);
    // The upper partials are about 2.27 and 3.42 times the lowest. Whole-number ratios would fuse
    // into a single musical note, so keep them uneven when retuning. Only the first entry spells
    // out the pair type; the braces after it convert to that type.
    for (auto [hz, gain] : {std::pair{523.0, 0.25}, {1187.0, 0.18}, {1789.0, 0.12}})
        b.note({.hz = hz, .gain = gain, .length = 0.4, .attack = 0.001, .decay = 0.15, .release = 0.1});
    return finish("bossHit", b, 0.65f);
}

AudioClip bossFall() {
    // A groan sliding down from 180 to 45 Hz, then a boom and a crash as the boss lands.
    Buffer b(1.5, false);
    synth::Noise noise(0x7);
    b.note({.hz = 180,
            .gain = 0.5,
            .length = 0.95,
            .attack = 0.03,
            .decay = 1.0,
            .release = 0.15,
            .vibratoHz = 6,
            .vibratoDepth = 0.4,
            .glideTo = 45,
            .harmonics = synth::kBrass});
    // The landing starts 0.1 s before the groan's length is over, so the fall runs into the boom.
    // The crash below shares this start and length, and both reach the buffer's end at 0.85 + 0.65
    // = 1.5; move them together.
    b.note({.start = 0.85,
            .hz = 70,
            .gain = 1.0,
            .length = 0.65,
            .attack = 0.002,
            .decay = 0.2,
            .release = 0.2,
            .glideTo = 30,
            .harmonics = synth::kMellow});
    b.noise({.start = 0.85,
             .gain = 0.9,
             .length = 0.65,
             .attack = 0.002,
             .decay = 0.22,
             .release = 0.2,
             .fromHz = 1400,
             .toHz = 500,
             .filter = Filter::Low},
            noise);
    return finish("bossFall", b, 0.7f);
}

AudioClip recruit() {
    // A friendly "bloop-bleep": G5 then C6, each sliding a little upwards.
    Buffer b(0.22, false);
    b.note({.hz = noteHz(79),
            .gain = 0.8,
            .length = 0.08,
            .attack = 0.003,
            .decay = 0.06,
            .release = 0.02,
            .glideTo = noteHz(80),
            .harmonics = synth::kMellow});
    // Follows the first note without a gap and fills the buffer, 0.08 + 0.14 = 0.22. Both notes
    // glide up by one semitone, 79 to 80 and 84 to 85.
    b.note({.start = 0.08,
            .hz = noteHz(84),
            .length = 0.14,
            .attack = 0.003,
            .decay = 0.07,
            .release = 0.04,
            .glideTo = noteHz(85),
            .harmonics = synth::kMellow});
    return finish("recruit", b, 0.45f);
}

AudioClip win() {
    // A brass fanfare up the C major triad to a held C6 chord, with a sparkle of bells on top.
    Buffer b(1.6, false);
    constexpr std::array<int, 3> pickup = {72, 76, 79};
    // The pickup notes start at 0, 0.12 and 0.24 and last 0.11 each, leaving 0.01 s between them
    // so that they sound tongued. The chord follows on the next step of the same beat, 3 * 0.12 =
    // 0.36; a new tempo has to change both.
    for (std::size_t i = 0; i < pickup.size(); ++i)
        b.note({.start = 0.12 * static_cast<double>(i),
                .hz = noteHz(pickup[i]),
                .gain = 0.6,
                .length = 0.11,
                .attack = 0.01,
                .decay = 0.5,
                .release = 0.03,
                .harmonics = synth::kBrass});
    // These three repeat the pickup's pitches as a bed, each at half the gain of the top note that
    // carries the melody.
    for (int midi : {72, 76, 79})
        b.note({.start = 0.36,
                .hz = noteHz(midi),
                .gain = 0.3,
                .length = 1.2,
                .attack = 0.02,
                .decay = 0.9,
                .release = 0.4,
                .harmonics = synth::kBrass});
    b.note({.start = 0.36,
            .hz = noteHz(84),
            .gain = 0.6,
            .length = 1.24,
            .attack = 0.02,
            .decay = 1.0,
            .release = 0.4,
            .vibratoHz = 5.5,
            .vibratoDepth = 0.15,
            .harmonics = synth::kBrass});
    // The correction of one semitone on the last bell turns even steps of four into a major triad:
    // 96, 100 and 104 - 1 = 103, which is C7, E7, G7. The bells start at 0.4, 0.46 and 0.52, just
    // after the chord, so its attack stays clear.
    for (int i = 0; i < 3; ++i)
        b.note({.start = 0.4 + 0.06 * i,
                .hz = noteHz(96 + 4 * i - (i == 2 ? 1 : 0)),
                .gain = 0.2,
                .length = 0.5,
                .attack = 0.002,
                .decay = 0.15,
                .release = 0.1,
                .harmonics = synth::kBell});
    return finish("win", b, 0.65f);
}

AudioClip lose() {
    // The sad trombone: G3, F#3, F3, then E3 held with a wide wobble.
    Buffer b(1.75, false);
    constexpr std::array<int, 3> steps = {67, 66, 65};
    // The pitches are written an octave high and lowered by 12, so 67, 66, 65 sound as 55, 54, 53.
    // Starts are 0.3 s apart and lengths 0.28, leaving a short breath between notes.
    for (std::size_t i = 0; i < steps.size(); ++i)
        b.note({.start = 0.3 * static_cast<double>(i),
                .hz = noteHz(steps[i] - 12),
                .gain = 0.7,
                .length = 0.28,
                .attack = 0.03,
                .decay = 0.6,
                .release = 0.06,
                .harmonics = synth::kBrass});
    // Takes the next 0.3 s step and the next semitone down, 52, then holds to the buffer's end at
    // 0.9 + 0.85 = 1.75.
    b.note({.start = 0.9,
            .hz = noteHz(64 - 12),
            .gain = 0.75,
            .length = 0.85,
            .attack = 0.03,
            .decay = 0.9,
            .release = 0.3,
            .vibratoHz = 5,
            .vibratoDepth = 0.35,
            .harmonics = synth::kBrass});
    return finish("lose", b, 0.55f);
}

AudioClip coin() {
    // The classic two-note chime, B5 then a ringing E6.
    Buffer b(0.4, false);
    b.note({.hz = noteHz(83),
            .gain = 0.7,
            .length = 0.075,
            .attack = 0.001,
            .decay = 0.05,
            .release = 0.01,
            .harmonics = synth::kSoftSquare});
    // Takes over exactly where the first note stops and rings for the remaining 0.325 s.
    b.note({.start = 0.075,
            .hz = noteHz(88),
            .length = 0.325,
            .attack = 0.001,
            .decay = 0.09,
            .release = 0.08,
            .harmonics = synth::kSoftSquare});
    // The lowest peak of all the clips, since coins are often collected in quick succession.
    return finish("coin", b, 0.32f);
}

AudioClip purchase() {
    // "Ka-ching": a short rattle, then a bright E major chord of bells.
    Buffer b(0.6, false);
    synth::Noise noise(0x8);
    b.noise({.gain = 0.5,
             .length = 0.05,
             .attack = 0.001,
             .decay = 0.015,
             .release = 0.015,
             .fromHz = 3500,
             .toHz = 3500,
             .damping = 0.6},
            noise);
    // The four bells start together, 5 ms before the rattle's length ends, and finish at 0.595 s,
    // just inside the buffer. The outer notes, 88 and 100, are the same E an octave apart.
    for (int midi : {88, 92, 95, 100})
        b.note({.start = 0.045,
                .hz = noteHz(midi),
                .gain = 0.35,
                .length = 0.55,
                .attack = 0.002,
                .decay = 0.2,
                .release = 0.15,
                .harmonics = synth::kBell});
    return finish("purchase", b, 0.55f);
}

const std::array<std::shared_ptr<const AudioClip>, kBuiltInClipCount>& library() {
    // A function-local static is initialised once, even when threads race to the first call. That
    // call pays for synthesising every clip, music included. The entries must stand in the order
    // of the BuiltInClip values, because lookup by enum uses the value as an index. An entry left
    // out would shift those after it and leave a null pointer at the end, which lookup by name
    // would dereference.
    static const std::array<std::shared_ptr<const AudioClip>, kBuiltInClipCount> clips = [] {
        auto make = [](AudioClip clip) { return std::make_shared<const AudioClip>(std::move(clip)); };
        return std::array<std::shared_ptr<const AudioClip>, kBuiltInClipCount>{
            make(AudioClip{"music", composeMusic(kMusicPeak)}),
            make(tap()),
            make(toggle()),
            make(jump()),
            make(doorGood()),
            make(doorBad()),
            make(splash()),
            make(hit()),
            make(arrow()),
            make(enemyDown()),
            make(bossHit()),
            make(bossFall()),
            make(recruit()),
            make(win()),
            make(lose()),
            make(coin()),
            make(purchase()),
        };
    }();
    return clips;
}

}  // namespace

std::shared_ptr<const AudioClip> builtInClip(BuiltInClip which) {
    // The index is not checked, so the value must be one of the enum's clips and not a count or a
    // cast number.
    return library()[static_cast<std::size_t>(which)];
}

std::shared_ptr<const AudioClip> builtInClip(std::string_view name) {
    // Matches the exact, case-sensitive name given in the recipe, not the function's name. A
    // linear search is enough for so few clips.
    for (const auto& clip : library())
        if (clip->name == name) return clip;
    return nullptr;
}

std::span<const std::shared_ptr<const AudioClip>> builtInClips() {
    // The span views the static array itself, so it needs no owner, and its positions match the
    // enum values.
    return library();
}

}  // namespace sl
