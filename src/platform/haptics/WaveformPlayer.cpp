/*
 * Keeps a position as a segment index plus the time spent in it. While playing_ is true the index
 * points at a segment longer than 0, which settle restores after every move, so amplitude and
 * remaining can index directly.
 */
#include "platform/haptics/WaveformPlayer.h"

#include <numeric>

namespace sl {

void WaveformPlayer::start(std::vector<std::int64_t> timings, std::vector<int> amplitudes, int repeat) {
    timings_ = std::move(timings);
    amplitudes_ = std::move(amplitudes);
    repeat_ = repeat;
    segment_ = 0;
    elapsed_ = 0;
    playing_ = !timings_.empty();
    if (playing_) playing_ = settle();
}

void WaveformPlayer::stop() {
    playing_ = false;
}

bool WaveformPlayer::settle() {
    // A repeating part with no length at all would spin for ever: it ends the waveform instead.
    if (repeat_ >= 0 && std::accumulate(timings_.begin() + repeat_, timings_.end(), std::int64_t{0}) == 0)
        repeat_ = -1;
    while (true) {
        if (segment_ >= timings_.size()) {
            if (repeat_ < 0) return false;
            segment_ = static_cast<std::size_t>(repeat_);
        }
        if (timings_[segment_] > 0) return true;
        ++segment_;
    }
}

bool WaveformPlayer::advance(double milliseconds) {
    if (!playing_) return false;
    elapsed_ += milliseconds;
    bool changed = false;
    // One long step may cross several segments, and the excess carries over: with timings 100 and
    // 50, advancing 120 leaves 20 ms spent in the second and 30 remaining.
    while (playing_ && elapsed_ >= static_cast<double>(timings_[segment_])) {
        elapsed_ -= static_cast<double>(timings_[segment_]);
        ++segment_;
        playing_ = settle();
        changed = true;
    }
    if (!playing_) elapsed_ = 0;
    return changed;
}

}  // namespace sl
