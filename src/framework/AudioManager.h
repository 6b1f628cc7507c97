// The sound and vibration switches of the settings button, kept in the save file, and playback of
// the scene's audio sources by name. The sound switch at 0 mutes the game's audio output.
#pragma once

#include <string>
#include <vector>

#include "framework/BaseFuncManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

class AudioManager : public BaseFuncManager {
  public:
    int _soundSwitch = -1;
    int _vibratorSwitch = -1;

    int soundSwitch();
    void soundSwitch(int value);
    int vibratorSwitch();
    void vibratorSwitch(int value);

    static inline std::vector<sl::Ref<sl::AudioSource>> audioSources;
    static inline sl::Ref<sl::AudioSource> m_AudioSource;
    static sl::AudioSource* audioSou_Bgm() {
        return audioSources.size() > 0 ? audioSources[0].get() : nullptr;
    }
    static sl::AudioSource* audioSou_Effect() {
        return audioSources.size() > 1 ? audioSources[1].get() : nullptr;
    }

    // The one source whose object is named `name`; std::out_of_range unless exactly one matches.
    void PlaySound(const std::string& name, bool overLap, bool isLoop);

  protected:
    void onCreate() override;

  private:
    void applyMute();
};

class SoundManagerExtensions {
  public:
    static void PlayBySwitch(sl::AudioSource& audioSource, bool isLoop) {
        audioSource.setLoop(isLoop);
        audioSource.play();
    }
};
