// The sound and vibration switches of the settings button, kept in the save file, playback of the
// scene's audio sources by name, and the game's sound effects.
//
// The scene gives the manager's object two sources below it: entry 0 the music (looping from the
// start), entry 1 the effects, which play as one-shots over each other. The sound switch at 0 mutes
// the game's whole output at once, music and effects, and brings both back at once; its stored
// value holds from the start.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/MusicLevel.h"
#include "framework/RegisteredManager.h"
#include "framework/RunState.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/BuiltInClips.h"
#include "platform/core/Ref.h"

namespace sl {

class AudioManager : public RegisteredManager {
  public:
    int _soundSwitch = -1;
    int _vibratorSwitch = -1;

    int soundSwitch();
    void soundSwitch(int value);
    int vibratorSwitch();
    void vibratorSwitch(int value);

    // The run's sources: every audio source on the manager's object and below, in hierarchy
    // order, filled on creation; the current one is the first of them.
    using Sources = AudioSources;
    static Sources& sources();
    static AudioSource* musicSource() {
        const auto& all = sources().all;
        return all.size() > 0 ? all[0].get() : nullptr;
    }
    static AudioSource* effectSource() {
        const auto& all = sources().all;
        return all.size() > 1 ? all[1].get() : nullptr;
    }

    // The one source whose object is named `name`; std::out_of_range unless exactly one matches.
    void playSound(const std::string& name, bool overLap, bool isLoop);

    // An effect, once, over the effect source. Nothing while the sound is off, and nothing when
    // the same effect started less than its own gap ago: a shower of coins is a ripple, thirty
    // members lost in one frame are one sound, not thirty.
    void playEffect(BuiltInClip effect);
    // The same through the registered manager; without one, nothing (sound is a nicety: it never
    // reaches the caller as an error).
    static void effect(BuiltInClip effect);

    // Every sound the player starts hearing, in order: each effect, and the music whenever it
    // becomes audible (at the start with the sound on, and when the switch turns it back on).
    struct Started {
        double t;  // game time
        std::string name;
    };
    const std::vector<Started>& started() const { return started_; }
    // "playing", "muted" (the sound switch is off) or "stopped" (no music source, or it is not
    // playing).
    std::string musicState() const;

    // The shortest time between two starts of each effect, seconds of unscaled time.
    static double minimumGap(BuiltInClip effect);

    // The music's share of its full volume at the moment (1 at rest, lower under effects, 0 once
    // faded out after a lost level).
    float musicLevel() const { return musicLevel_.level(); }

  protected:
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void applyMute();
    void noteMusicHeard();
    void levelFailed();
    void levelStarted();
    void musicComesBack();

    MusicLevel musicLevel_;
    float musicFullVolume_ = 1.0f;
    // The music was stopped at the end of its fade after a lost level.
    bool musicStopped_ = false;
    // The level-failed panel has shown since the loss: its closing is the restart.
    bool failedPanelSeen_ = false;

    std::vector<Started> started_;
    std::array<double, kBuiltInClipCount> lastStart_{};
    std::array<bool, kBuiltInClipCount> everStarted_{};
};

class AudioSourceCalls {
  public:
    static void playBySwitch(AudioSource& audioSource, bool isLoop) {
        audioSource.setLoop(isLoop);
        audioSource.play();
    }
};

}  // namespace sl
