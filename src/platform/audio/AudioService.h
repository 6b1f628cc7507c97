// The audio service: the mixer, the output that pulls from it, the master mute (the game's sound
// switch), the pause while the window is out of sight, and the optional recording of everything
// mixed into a WAV file. Audio sources start their voices through it.
//
// Play state runs on the clock's unscaled time: a slowed-down game does not slow its sounds, and a
// headless run (fixed frames, no device) still ends every clip at the same frame on every run.
// With no device pulling, the service ends voices itself when their time is up, so the mixer never
// fills up with voices nobody plays.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/WavRecorder.h"
#include "platform/core/Service.h"

namespace sl {

class AudioService : public Service {
  public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();
    // Frame times are sums of deltas like 1/60 that binary cannot hold exactly: a clip of 0.5 s
    // played for 30 such frames has 0.49999999 s behind it. What is this close to its end has
    // ended; far below a frame, so no sound ends a frame early.
    static constexpr double kTimeTolerance = 1e-6;

    // Opens the output at once; null means no output (headless).
    explicit AudioService(std::unique_ptr<AudioOutput> output = nullptr);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    Mixer& mixer() { return mixer_; }
    AudioOutput& output() { return *output_; }
    // Closes the current output and opens this one (null: no output); what plays carries on.
    void setOutput(std::unique_ptr<AudioOutput> output);

    // Muted, every sound keeps playing unheard.
    void setMuted(bool muted) { mixer_.setMuted(muted); }
    bool muted() const { return mixer_.muted(); }
    // Paused, the output falls silent and what plays waits; effects started meanwhile are not
    // heard later.
    void setPaused(bool paused) { mixer_.setPaused(paused); }
    bool paused() const { return mixer_.paused(); }

    // Records everything mixed from now on into this WAV file; false (nothing recorded) when the
    // file cannot be created. A recording already running is finished first.
    bool recordTo(const std::string& path);
    // Completes the file; false when a write failed or nothing was recording. Also done when the
    // service goes.
    bool finishRecording();
    const WavRecorder* recorder() const { return recorder_.get(); }

    // A voice that ends at `endTime` (unscaled game time; kForever for a loop).
    Mixer::VoiceId startVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop, double endTime);
    void setVoiceEnd(Mixer::VoiceId voice, double endTime);
    void stopVoice(Mixer::VoiceId voice);

    void frameEnd(Scene& scene) override;

  private:
    struct Timed {
        Mixer::VoiceId voice;
        double end;
    };

    Mixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<WavRecorder> recorder_;
    std::vector<Timed> voices_;
};

}  // namespace sl
