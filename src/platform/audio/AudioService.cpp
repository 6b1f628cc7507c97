#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace sl {

AudioService::AudioService(std::unique_ptr<AudioOutput> output)
    : output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {
    output_->open(mixer_);
}

void AudioService::setOutput(std::unique_ptr<AudioOutput> output) {
    output_->close();
    output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    output_->open(mixer_);
}

AudioService::~AudioService() {
    // The device must stop pulling before the mixer goes, and before the recording is completed.
    output_->close();
    finishRecording();
}

bool AudioService::recordTo(const std::string& path) {
    finishRecording();
    auto recorder = std::make_unique<WavRecorder>(path);
    if (!recorder->isOpen()) return false;
    recorder_ = std::move(recorder);
    mixer_.setTap(recorder_.get());
    return true;
}

bool AudioService::finishRecording() {
    if (!recorder_) return false;
    mixer_.setTap(nullptr);
    const bool ok = recorder_->finish();
    recorder_.reset();
    return ok;
}

Mixer::VoiceId AudioService::startVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                        double endTime) {
    const Mixer::VoiceId voice = mixer_.start(std::move(clip), volume, loop);
    if (voice) voices_.push_back({voice, loop ? kForever : endTime});
    return voice;
}

void AudioService::setVoiceEnd(Mixer::VoiceId voice, double endTime) {
    for (Timed& t : voices_)
        if (t.voice == voice) t.end = endTime;
}

void AudioService::stopVoice(Mixer::VoiceId voice) {
    if (!voice) return;
    mixer_.stop(voice);
    std::erase_if(voices_, [voice](const Timed& t) { return t.voice == voice; });
}

void AudioService::frameEnd(Scene& scene) {
    output_->frameEnd(scene.clock().unscaledTime());
    if (recorder_) recorder_->flush();
    const double now = scene.clock().unscaledTime() + kTimeTolerance;
    // A device ends voices as it plays them out; cutting them here by the game's clock could clip
    // their last moments, which the device plays a little later than the game asked.
    const bool devicePulls = output_->isOpen();
    std::erase_if(voices_, [&](const Timed& t) {
        if (now < t.end) return !mixer_.playing(t.voice);
        if (!devicePulls) mixer_.stop(t.voice);
        return true;
    });
}

}  // namespace sl
