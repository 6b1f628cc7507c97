#include "framework/AudioManager.h"

#include <stdexcept>

#include "framework/DataStore.h"
#include "framework/NameCode.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"

void AudioManager::onCreate() {
    audioSources.clear();
    for (sl::AudioSource* source : owner().findAllBelow<sl::AudioSource>()) audioSources.emplace_back(source);
    m_AudioSource = audioSources.empty() ? nullptr : audioSources.front();
    applyMute();
}

int AudioManager::soundSwitch() {
    if (_soundSwitch == -1) _soundSwitch = DataStore::GetInt(NameCode::PreSound, 1);
    return _soundSwitch;
}

void AudioManager::soundSwitch(int value) {
    _soundSwitch = value;
    DataStore::SetInt(NameCode::PreSound, value);
    applyMute();
}

int AudioManager::vibratorSwitch() {
    if (_vibratorSwitch == -1) _vibratorSwitch = DataStore::GetInt(NameCode::PreVibrator, 1);
    return _vibratorSwitch;
}

void AudioManager::vibratorSwitch(int value) {
    _vibratorSwitch = value;
    DataStore::SetInt(NameCode::PreVibrator, value);
}

void AudioManager::applyMute() {
    if (auto* audio = scene().findService<sl::AudioService>()) audio->setMuted(soundSwitch() == 0);
}

void AudioManager::PlaySound(const std::string& name, bool overLap, bool isLoop) {
    sl::AudioSource* found = nullptr;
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
