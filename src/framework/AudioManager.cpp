#include "framework/AudioManager.h"

#include <stdexcept>

#include "framework/DataStore.h"
#include "framework/NameCode.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"

namespace sl {

void AudioManager::onCreate() {
    audioSources.clear();
    for (AudioSource* source : owner().findAllBelow<AudioSource>()) audioSources.emplace_back(source);
    currentSource = audioSources.empty() ? nullptr : audioSources.front();
    applyMute();
}

int AudioManager::soundSwitch() {
    if (_soundSwitch == -1) _soundSwitch = DataStore::getInt(NameCode::PreSound, 1);
    return _soundSwitch;
}

void AudioManager::soundSwitch(int value) {
    _soundSwitch = value;
    DataStore::setInt(NameCode::PreSound, value);
    applyMute();
}

int AudioManager::vibratorSwitch() {
    if (_vibratorSwitch == -1) _vibratorSwitch = DataStore::getInt(NameCode::PreVibrator, 1);
    return _vibratorSwitch;
}

void AudioManager::vibratorSwitch(int value) {
    _vibratorSwitch = value;
    DataStore::setInt(NameCode::PreVibrator, value);
}

void AudioManager::applyMute() {
    if (auto* audio = scene().findService<AudioService>()) audio->setMuted(soundSwitch() == 0);
}

void AudioManager::playSound(const std::string& name, bool overLap, bool isLoop) {
    AudioSource* found = nullptr;
    int matches = 0;
    for (const auto& source : audioSources)
        if (source && source->owner().name() == name) {
            found = source.get();
            ++matches;
        }
    if (matches != 1) throw std::out_of_range("no single audio source named '" + name + "'");
    if (!found->isPlaying() || overLap) {
        found->setLoop(isLoop);
        found->play();
    }
}

}  // namespace sl
