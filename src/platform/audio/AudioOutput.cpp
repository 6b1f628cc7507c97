/*
 * Mixes sound in step with game time, by turning each frame's end into an absolute sample count
 * and pulling the difference in blocks, so rounding errors do not add up.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace sl {

bool ClockedAudioOutput::open(Mixer& mixer) {
    mixer_ = &mixer;
    return true;
}

void ClockedAudioOutput::frameEnd(double unscaledSeconds) {
    if (!mixer_) return;
    const auto now =
        static_cast<std::size_t>(std::llround(std::max(unscaledSeconds, 0.0) * AudioClip::kSampleRate));
    const auto limit = static_cast<std::size_t>(kMaxPull * AudioClip::kSampleRate);
    std::size_t frames = now > clock_ ? std::min(now - clock_, limit) : 0;
    // Time beyond the limit is dropped, not owed: a 2 s jump mixes 24000 of its 96000 frames.
    clock_ = std::max(clock_, now);
    constexpr std::size_t kBlock = 1024;
    block_.resize(kBlock);
    while (frames > 0) {
        const std::size_t n = std::min(frames, kBlock);
        mixer_->mix(block_.data(), n, 1);
        pulled_ += n;
        frames -= n;
    }
}

}  // namespace sl
