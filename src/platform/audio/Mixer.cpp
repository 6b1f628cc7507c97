#include "platform/audio/Mixer.h"

#include <algorithm>

namespace sl {

Mixer::Voice* Mixer::find(VoiceId voice) {
    const auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

Mixer::VoiceId Mixer::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard lock(mutex_);
    const VoiceId id = nextId_++;
    voices_.push_back({id, std::move(clip), std::clamp(volume, 0.0f, 1.0f), loop, 0});
    return id;
}

void Mixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void Mixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::setLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->loop = loop;
}

bool Mixer::playing(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::setMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

bool Mixer::muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void Mixer::mix(float* out, std::size_t frames, int channels) {
    std::lock_guard lock(mutex_);
    scratch_.assign(frames, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        for (std::size_t i = 0; i < frames && v.position < s.size(); ++i) {
            scratch_[i] += s[v.position] * v.volume;
            if (++v.position == s.size() && v.loop) v.position = 0;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
    const auto count = static_cast<std::size_t>(std::max(channels, 0));
    for (std::size_t i = 0; i < frames; ++i) {
        const float sample = muted_ ? 0.0f : std::clamp(scratch_[i], -1.0f, 1.0f);
        for (std::size_t c = 0; c < count; ++c) out[i * count + c] = sample;
    }
}

}  // namespace sl
