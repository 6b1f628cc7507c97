// A sound on a scene object: a clip it plays (once or looping) at a volume, plus one-shot sounds
// laid over it. Playing follows the clock's unscaled time: isPlaying() turns false once the
// clip's length has passed since play(), on every run at the same frame. The sound is heard
// through the scene's audio service; without one it plays unheard, with the same play state.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"

namespace sl {

class AudioService;

class AudioSource : public Component {
  public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip takes effect at the next play().
    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // 0..1; applies at once, one-shots included.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    // Turning looping off lets the clip finish the round it is in.
    void setLoop(bool loop);
    // Plays the clip from the start whenever the object becomes active.
    bool autoPlay = false;

    // Plays the clip from its start, cutting off what this source's clip was playing. Nothing
    // happens while the source is inactive or has no clip.
    void play();
    // Plays a clip (this source's own when null) once, over whatever plays already; it does not
    // count as playing and a later play() leaves it be.
    void playOnce(std::shared_ptr<const AudioClip> clip = nullptr, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void stop();
    bool isPlaying() const;

  protected:
    void onActivate() override;
    void onDeactivate() override { stop(); }

  private:
    double now() const;
    AudioService* service() const;

    struct OneShot {
        Mixer::VoiceId voice;
        float volumeScale;
        double end;
    };

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    double startTime_ = 0;
    std::shared_ptr<const AudioClip> playingClip_;
    Mixer::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace sl
