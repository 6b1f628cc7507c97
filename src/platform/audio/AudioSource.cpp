/*
 * Keeps a source's play state from start times and clip lengths, and mirrors it in voices of the
 * audio service when the scene has one. The main clip has one voice that play() replaces, while
 * one-shots sit in a list of their own. Voice id 0 stands for no voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"

namespace sl {

double AudioSource::now() const {
    return scene().clock().unscaledTime();
}

AudioService* AudioSource::service() const {
    return scene().findService<AudioService>();
}

void AudioSource::onActivate() {
    if (autoPlay) play();
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !playingClip_) return false;
    return loop_ || now() - startTime_ + AudioService::kTimeTolerance < playingClip_->length();
}

void AudioSource::play() {
    if (!activeAndEnabled() || !clip_ || clip_->samples.empty()) return;
    AudioService* audio = service();
    if (audio) audio->stopVoice(voice_);
    voice_ = 0;
    playing_ = true;
    playingClip_ = clip_;
    startTime_ = now();
    if (audio) voice_ = audio->startVoice(clip_, volume_, loop_, startTime_ + clip_->length());
}

void AudioSource::playOnce(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) clip = clip_;
    if (!activeAndEnabled() || !clip || clip->samples.empty()) return;
    const double t = now();
    // Finished one-shots are cleared out here, so the list does not grow with every sound played.
    std::erase_if(oneShots_, [t](const OneShot& s) { return s.end <= t + AudioService::kTimeTolerance; });
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    // The length is read before the clip is moved into startVoice.
    const double end = t + clip->length();
    Mixer::VoiceId voice = 0;
    if (AudioService* audio = service())
        voice = audio->startVoice(std::move(clip), volume_ * volumeScale, false, end);
    // The scale is kept so that setVolume can work out this voice's volume again.
    oneShots_.push_back({voice, volumeScale, end});
}

void AudioSource::stop() {
    if (AudioService* audio = service()) {
        audio->stopVoice(voice_);
        for (const OneShot& s : oneShots_) audio->stopVoice(s.voice);
    }
    voice_ = 0;
    oneShots_.clear();
    playing_ = false;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioService* audio = service();
    if (!audio) return;
    audio->mixer().setVolume(voice_, volume_);
    for (const OneShot& s : oneShots_) audio->mixer().setVolume(s.voice, volume_ * s.volumeScale);
}

void AudioSource::setLoop(bool loop) {
    if (loop == loop_) return;
    if (!isPlaying()) {
        loop_ = loop;
        // A clip that has run out still has playing_ set; without this, turning looping on would
        // make isPlaying() true again.
        playing_ = false;
        return;
    }
    if (!loop) {
        // The round in progress is the last: count the time from its start.
        const double length = playingClip_->length();
        // Moves the start forward by whole rounds. With a 2 s clip started at 10 and the time now
        // 15, two rounds have passed, so the start becomes 14 and the clip ends at 16.
        startTime_ += std::floor((now() - startTime_ + AudioService::kTimeTolerance) / length) * length;
    }
    loop_ = loop;
    if (AudioService* audio = service()) {
        audio->mixer().setLoop(voice_, loop);
        audio->setVoiceEnd(voice_, loop ? AudioService::kForever : startTime_ + playingClip_->length());
    }
}

}  // namespace sl
