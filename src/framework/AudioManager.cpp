/*
 * Collects the audio sources below its object into the active run's state, then plays effects over
 * the second and steers the volume of the first, the music. Each frame moves the music level on: a
 * Fail event fades it out until the source is stopped, and closing the level-failed panel or a
 * GameStart event brings it back. The switches are read from the store on first use and written
 * back on each change, and what becomes audible is logged in started_.
 */
#include "framework/AudioManager.h"

#include <stdexcept>

#include "framework/BaseUIManager.h"
#include "framework/DataStore.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/LevelFailedPanel.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/RunState.h"
#include "framework/UIManager.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"

namespace sl {

AudioManager::Sources& AudioManager::sources() {
    return RunState::active().audio;
}

void AudioManager::onCreate() {
    Sources& s = sources();
    // The list belongs to the run and not to this object, so it is emptied before it is filled, or
    // sources of an earlier manager would stay in front.
    s.all.clear();
    for (AudioSource* source : owner().findAllBelow<AudioSource>()) s.all.emplace_back(source);
    s.current = s.all.empty() ? nullptr : s.all.front();
    // Taken before any fade touches the source, because onFrame scales this value by the music
    // level.
    if (const AudioSource* music = musicSource()) musicFullVolume_ = music->volume();
    applyMute();
}

void AudioManager::onActivate() {
    if (auto* events = ManagerRegistry::findManager<EventCenter>()) {
        events->addEventListener(EventCode::Fail, this, &AudioManager::levelFailed);
        events->addEventListener(EventCode::GameStart, this, &AudioManager::levelStarted);
    }
}

void AudioManager::onDeactivate() {
    if (auto* events = ManagerRegistry::findManager<EventCenter>()) {
        events->removeListener(EventCode::Fail, this, &AudioManager::levelFailed);
        events->removeListener(EventCode::GameStart, this, &AudioManager::levelStarted);
    }
}

void AudioManager::onFrame() {
    AudioSource* music = musicSource();
    if (!music) return;
    if (musicLevel_.out()) {
        // The restart closes the level-failed panel; the tune comes back with the level.
        if (const BaseUIManager* panel = UIManager::findPanelFor<LevelFailedPanel>()) {
            // The loss is announced before the panel opens, so a hidden panel means a restart only
            // after it has been seen showing.
            if (panel->showing)
                failedPanelSeen_ = true;
            else if (failedPanelSeen_)
                musicComesBack();
        }
    }
    const float before = musicLevel_.level();
    // Unscaled time keeps fades moving when game time is slowed or paused.
    const float level = musicLevel_.advance(scene().clock().unscaledTime());
    if (musicLevel_.out() && level <= 0.0f && !musicStopped_) {
        music->stop();
        musicStopped_ = true;
    } else if (!musicLevel_.out() && musicStopped_) {
        // From its start, rising from silence.
        music->setVolume(0.0f);
        music->play();
        musicStopped_ = false;
        if (soundSwitch() == 1) noteMusicHeard();
    }
    // The source is written only when the level moved or the music is stopped. A full volume of
    // 0.5 at level 0.4 gives 0.2.
    if (level != before || musicStopped_) music->setVolume(musicFullVolume_ * level);
}

void AudioManager::levelFailed() {
    musicLevel_.setOut(true);
    failedPanelSeen_ = false;
}

void AudioManager::levelStarted() {
    // Covers a level that starts without the panel's closing having been noticed; if the music is
    // already back, nothing changes.
    if (musicLevel_.out()) musicComesBack();
}

void AudioManager::musicComesBack() {
    musicLevel_.setOut(false);
    failedPanelSeen_ = false;
}

void AudioManager::onFirstFrame() {
    // The music source has started by now (it plays as its object becomes active).
    if (soundSwitch() == 1) noteMusicHeard();
}

int AudioManager::soundSwitch() {
    // -1 means not read yet; a store without the key counts as on.
    if (_soundSwitch == -1) _soundSwitch = DataStore::getInt(NameCode::PreSound, 1);
    return _soundSwitch;
}

void AudioManager::soundSwitch(int value) {
    // Read before the field is overwritten, so that only a change from off to on logs the music;
    // setting 1 twice adds no second entry.
    const bool wasOn = soundSwitch() == 1;
    _soundSwitch = value;
    DataStore::setInt(NameCode::PreSound, value);
    applyMute();
    if (!wasOn && value == 1) noteMusicHeard();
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

void AudioManager::noteMusicHeard() {
    if (const AudioSource* music = musicSource(); music && music->isPlaying())
        started_.push_back({scene().clock().time(), "music"});
}

std::string AudioManager::musicState() const {
    const AudioSource* music = musicSource();
    if (!music || !music->isPlaying()) return "stopped";
    // The field is read directly because the getter may load from the store and so is not const.
    return _soundSwitch == 0 ? "muted" : "playing";
}

void AudioManager::playSound(const std::string& name, bool overLap, bool isLoop) {
    AudioSource* found = nullptr;
    int matches = 0;
    // The loop goes on after a match, so that a duplicate name is noticed and refused like a
    // missing one.
    for (const auto& source : sources().all)
        if (source && source->owner().name() == name) {
            found = source.get();
            ++matches;
        }
    if (matches != 1) throw std::out_of_range("no single audio source named '" + name + "'");
    // Without overLap a source that is still playing is left alone, its loop flag included.
    if (!found->isPlaying() || overLap) {
        found->setLoop(isLoop);
        found->play();
    }
}

double AudioManager::minimumGap(BuiltInClip effect) {
    switch (effect) {
        case BuiltInClip::Coin:
            return 0.07;  // a ripple of about fourteen a second
        case BuiltInClip::Recruit:
        case BuiltInClip::Tap:
        case BuiltInClip::Toggle:
            return 0.06;
        case BuiltInClip::Hit:
        case BuiltInClip::Arrow:
        case BuiltInClip::EnemyDown:
        case BuiltInClip::Splash:
            return 0.09;
        case BuiltInClip::Jump:
        case BuiltInClip::BossHit:
        case BuiltInClip::Purchase:
            return 0.12;
        case BuiltInClip::DoorGood:
        case BuiltInClip::DoorBad:
            return 0.25;
        case BuiltInClip::BossFall:
        case BuiltInClip::Win:
        case BuiltInClip::Lose:
        case BuiltInClip::Music:
            return 1.0;
    }
    // Reached only by a value outside the cases above.
    return 0.1;
}

void AudioManager::playEffect(BuiltInClip effect) {
    if (soundSwitch() != 1) return;
    AudioSource* source = effectSource();
    if (!source || !source->activeAndEnabled()) return;
    // The enumerator's value indexes both arrays, so it must stay below kBuiltInClipCount.
    const auto index = static_cast<std::size_t>(effect);
    const double now = scene().clock().unscaledTime();
    // With a gap of 0.07, a coin started at 10.00 drops one at 10.05 and lets one at 10.07
    // through; the 1e-9 absorbs rounding in the subtraction. everStarted_ is needed because
    // lastStart_ begins at 0, which would otherwise hold back a first effect early in the run.
    if (everStarted_[index] && now - lastStart_[index] < minimumGap(effect) - 1e-9) return;
    // Only a start that really plays is recorded, so a stream of dropped requests can't push the
    // next sound further away.
    everStarted_[index] = true;
    lastStart_[index] = now;
    const auto clip = builtInClip(effect);
    source->playOnce(clip);
    // The level gets the clip's end on the same unscaled clock that onFrame advances it with: a
    // 0.5 second clip started at 20 gives 20.5. The log entry below uses game time instead.
    musicLevel_.duck(now + clip->length());
    started_.push_back({scene().clock().time(), clip->name});
}

void AudioManager::effect(BuiltInClip effect) {
    // No manager (a test scene without one): no sound.
    if (AudioManager* audio = ManagerRegistry::findManager<AudioManager>()) audio->playEffect(effect);
}

}  // namespace sl
