// Sums the playing voices into the output stream. The game thread starts and stops voices; the
// output (an audio device's own thread, or the game's clock in a headless run) pulls mixed samples;
// a lock keeps the two apart, held only for the short moment either side needs it.
//
// What a player must never hear:
// - clicks: every voice fades in and out over a few milliseconds (start, stop, the end of its clip,
//   a steal), volume changes glide, and muting and pausing fade the whole output;
// - clipping: the sum is taken down by a fixed headroom, then a limiter holds it under full scale
//   (instant attack, slow release), and whatever remains is clamped;
// - a flood: at most kMaxVoices voices sound at once, at most kMaxVoicesPerClip of one clip, and a
//   clip started again while it is only just starting is the same sound (two copies in step would
//   only be louder). A full mixer makes room by fading out its oldest voice that does not loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sl {

// Sees every block the mixer produces (mono, after the limiter), on the thread that mixes.
class MixTap {
  public:
    virtual ~MixTap() = default;
    virtual void take(const float* mono, std::size_t frames) = 0;
};

class Mixer {
  public:
    using VoiceId = std::uint64_t;  // 0 is never a voice

    static constexpr std::size_t kMaxVoices = 32;
    static constexpr std::size_t kMaxVoicesPerClip = 4;
    static constexpr std::size_t kFadeInFrames = 96;       // 2 ms
    static constexpr std::size_t kFadeOutFrames = 240;     // 5 ms
    static constexpr std::size_t kMasterFadeFrames = 480;  // 10 ms, for mute and pause
    // A second start of a clip less than this far into its first is merged with it (30 ms).
    static constexpr std::size_t kRetriggerFrames = 1440;
    static constexpr float kHeadroom = 0.7f;
    // The limiter's ceiling (-1 dBFS) and how fast it lets go (time constant, seconds).
    static constexpr float kCeiling = 0.89f;
    static constexpr double kLimiterRelease = 0.15;

    // Plays a clip from its start at this volume (0..1); a voice that does not loop ends with its
    // clip and drops out of the mix by itself. 0 when the clip is empty, when the same clip has
    // only just started, when the mixer is full of loops, or for a one-shot while paused (it would
    // otherwise sound late, after the pause).
    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    // Fades the voice out; it no longer counts as playing.
    void stop(VoiceId voice);
    void stopAll();
    void setVolume(VoiceId voice, float volume);
    // A voice that stops looping finishes the round it is in.
    void setLoop(VoiceId voice, bool loop);
    bool playing(VoiceId voice) const;
    // Voices in the mix, fading ones included.
    std::size_t voiceCount() const;

    // Muted, the voices go on advancing and the output is silent.
    void setMuted(bool muted);
    bool muted() const;
    // Paused (the window is hidden), the output fades to silence and the voices wait where they
    // are, to go on from there when the pause ends.
    void setPaused(bool paused);
    bool paused() const;

    // Null to remove. The tap must outlive its use here.
    void setTap(MixTap* tap);

    // Fills `frames` frames of `channels` interleaved floats (the same signal on every channel)
    // and moves every voice on by that much.
    void mix(float* out, std::size_t frames, int channels);

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume;  // what the gain glides towards
        float gain;    // what it is at now
        bool loop;
        bool stopping;
        bool heard;  // has been mixed at least once
        std::size_t position;
    };

    Voice* find(VoiceId voice);
    // Fades out (or drops, when never heard) the oldest voice that matches.
    template <class Match>
    bool stealOldest(Match match);
    void fadeOut(Voice& v);
    void mixVoice(Voice& v, std::size_t frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    VoiceId nextId_ = 1;
    bool muted_ = false;
    bool paused_ = false;
    float master_ = 1.0f;    // the mute and pause fade
    bool heardAny_ = false;  // a voice has been mixed
    float limiterGain_ = 1.0f;
    MixTap* tap_ = nullptr;
};

}  // namespace sl
