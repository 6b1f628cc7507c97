// The sound and vibration switches of the settings button, kept in the save file, and playback of
// the scene's audio sources by name. The sound switch at 0 mutes the game's audio output.
#pragma once

#include <string>
#include <vector>

#include "framework/RegisteredManager.h"
#include "platform/audio/AudioSource.h"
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

    static inline std::vector<Ref<AudioSource>> audioSources;
    static inline Ref<AudioSource> currentSource;
    static AudioSource* musicSource() { return audioSources.size() > 0 ? audioSources[0].get() : nullptr; }
    static AudioSource* effectSource() { return audioSources.size() > 1 ? audioSources[1].get() : nullptr; }

    // The one source whose object is named `name`; std::out_of_range unless exactly one matches.
    void playSound(const std::string& name, bool overLap, bool isLoop);

  protected:
    void onCreate() override;

  private:
    void applyMute();
};

class AudioSourceCalls {
  public:
    static void playBySwitch(AudioSource& audioSource, bool isLoop) {
        audioSource.setLoop(isLoop);
        audioSource.play();
    }
};

}  // namespace sl
