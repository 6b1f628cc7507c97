// Sums the playing voices into the output stream. The game thread starts and stops voices; the
// output (an audio device's own thread) pulls mixed samples; a lock keeps the two apart, held only
// for the short moment either side needs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sl {

class Mixer {
  public:
    using VoiceId = std::uint64_t;  // 0 is never a voice

    // Plays a clip from its start at this volume (0..1); a voice that does not loop ends with its
    // clip and drops out of the mix by itself.
    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void stop(VoiceId voice);
    void stopAll();
    void setVolume(VoiceId voice, float volume);
    // A voice that stops looping finishes the round it is in.
    void setLoop(VoiceId voice, bool loop);
    bool playing(VoiceId voice) const;
    std::size_t voiceCount() const;

    // Muted, the voices go on advancing and the output is silent.
    void setMuted(bool muted);
    bool muted() const;

    // Fills `frames` frames of `channels` interleaved floats (the same signal on every channel)
    // and moves every voice on by that much. The sum is clamped to -1..1.
    void mix(float* out, std::size_t frames, int channels);

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        std::size_t position;
    };

    Voice* find(VoiceId voice);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    VoiceId nextId_ = 1;
    bool muted_ = false;
};

}  // namespace sl
