#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr float kFadeInStep = 1.0f / static_cast<float>(Mixer::kFadeInFrames);
constexpr float kFadeOutStep = 1.0f / static_cast<float>(Mixer::kFadeOutFrames);
constexpr float kMasterStep = 1.0f / static_cast<float>(Mixer::kMasterFadeFrames);

const float kRelease =
    static_cast<float>(1.0 - std::exp(-1.0 / (Mixer::kLimiterRelease * AudioClip::kSampleRate)));

// One step of a fade from `value` towards `target`; lands on it exactly rather than a rounding
// error short.
float glide(float value, float target, float step) {
    if (std::abs(target - value) <= step * 1.01f) return target;
    return value < target ? value + step : value - step;
}

}  // namespace

Mixer::Voice* Mixer::find(VoiceId voice) {
    const auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

void Mixer::fadeOut(Voice& v) {
    v.stopping = true;
    v.volume = 0.0f;
}

template <class Match>
bool Mixer::stealOldest(Match match) {
    // Voices are kept in the order they started.
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return !v.stopping && !v.loop && match(v); });
    if (it == voices_.end()) return false;
    if (it->heard)
        fadeOut(*it);
    else
        voices_.erase(it);
    return true;
}

Mixer::VoiceId Mixer::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard lock(mutex_);
    if (paused_ && !loop) return 0;
    std::size_t sounding = 0, sameClip = 0;
    for (const Voice& v : voices_) {
        if (v.stopping) continue;
        ++sounding;
        if (v.clip != clip) continue;
        ++sameClip;
        if (!loop && !v.loop && v.position < kRetriggerFrames) return 0;
    }
    if (sameClip >= kMaxVoicesPerClip && !stealOldest([&](const Voice& v) { return v.clip == clip; }))
        return 0;
    if (sounding >= kMaxVoices && sameClip < kMaxVoicesPerClip &&
        !stealOldest([](const Voice&) { return true; }))
        return 0;
    const VoiceId id = nextId_++;
    voices_.push_back({id, std::move(clip), std::clamp(volume, 0.0f, 1.0f), 0.0f, loop, false, false, 0});
    return id;
}

void Mixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    const auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    // A voice nobody has heard yet can go at once; one that sounds fades.
    if (it->heard)
        fadeOut(*it);
    else
        voices_.erase(it);
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [](const Voice& v) { return !v.heard; });
    for (Voice& v : voices_) fadeOut(v);
}

void Mixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice); v && !v->stopping) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::setLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->loop = loop;
}

bool Mixer::playing(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& v) { return v.id == voice && !v.stopping; });
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::setMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
    // Before anything was heard there is nothing to fade: a game that starts muted is silent
    // from its first sample.
    if (!heardAny_) master_ = muted_ || paused_ ? 0.0f : 1.0f;
}

bool Mixer::muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void Mixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
    if (!heardAny_) master_ = muted_ || paused_ ? 0.0f : 1.0f;
}

bool Mixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void Mixer::setTap(MixTap* tap) {
    std::lock_guard lock(mutex_);
    tap_ = tap;
}

void Mixer::mixVoice(Voice& v, std::size_t frames) {
    const std::vector<float>& s = v.clip->samples;
    const std::size_t length = s.size();
    v.heard = true;
    std::size_t i = 0;
    while (i < frames && v.position < length) {
        // The last kFadeOutFrames of a clip that ends are faded, whatever the clip holds.
        const std::size_t left = length - v.position;
        const bool tail = !v.loop && left <= kFadeOutFrames;
        if (v.gain == v.volume && !tail) {
            // The common case: steady gain, a plain run up to the block's end, the clip's wrap or
            // the start of its tail.
            std::size_t run = std::min(frames - i, left);
            if (!v.loop && left > kFadeOutFrames) run = std::min(run, left - kFadeOutFrames);
            const float* src = s.data() + v.position;
            float* dst = scratch_.data() + i;
            const float g = v.gain;
            for (std::size_t k = 0; k < run; ++k) dst[k] += src[k] * g;
            i += run;
            v.position += run;
        } else {
            v.gain = glide(v.gain, v.volume, v.gain < v.volume ? kFadeInStep : kFadeOutStep);
            float g = v.gain;
            if (tail) g *= static_cast<float>(left - 1) / static_cast<float>(kFadeOutFrames);
            scratch_[i] += s[v.position] * g;
            ++i;
            ++v.position;
        }
        if (v.position == length && v.loop) v.position = 0;
        if (v.stopping && v.gain <= 0.0f) {
            v.position = length;  // faded out: done
            break;
        }
    }
}

void Mixer::mix(float* out, std::size_t frames, int channels) {
    std::lock_guard lock(mutex_);
    scratch_.assign(frames, 0.0f);
    const float masterTarget = muted_ || paused_ ? 0.0f : 1.0f;
    // Paused and faded out: nothing moves until the pause ends.
    const bool frozen = paused_ && master_ <= 0.0f;
    if (!frozen) {
        heardAny_ = heardAny_ || !voices_.empty();
        for (Voice& v : voices_) mixVoice(v, frames);
        std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
    }
    for (std::size_t i = 0; i < frames; ++i) {
        if (master_ != masterTarget) master_ = glide(master_, masterTarget, kMasterStep);
        const float x = scratch_[i] * kHeadroom;
        float y = x * limiterGain_;
        if (std::abs(y) > kCeiling) {
            // Instant attack: the gain drops just enough for this sample to sit on the ceiling, so
            // the wave bends rather than jumps.
            limiterGain_ = kCeiling / std::abs(x);
            y = std::copysign(kCeiling, x);
        } else {
            limiterGain_ += (1.0f - limiterGain_) * kRelease;
        }
        scratch_[i] = std::clamp(y * master_, -1.0f, 1.0f);
    }
    if (tap_) tap_->take(scratch_.data(), frames);
    const auto count = static_cast<std::size_t>(std::max(channels, 0));
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t c = 0; c < count; ++c) out[i * count + c] = scratch_[i];
}

}  // namespace sl
