/*
 * Moves mixed samples to disk in two stages: take() appends them to a waiting buffer, and flush()
 * swaps that buffer out, converts it to 16-bit and appends it to the file. The constructor writes
 * a header with a zero data size to hold its place, and finish() rewrites it once the total is
 * known. The mutex guards only the waiting buffer, so flush() and finish() must not run at the
 * same time.
 */
#include "platform/audio/WavRecorder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/audio/AudioClip.h"

namespace sl {
namespace {

constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kHeaderBytes = 44;

void put16(char* at, std::uint16_t v) {
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>(v >> 8);
}

void put32(char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

WavRecorder::WavRecorder(const std::string& path) : path_(path) {
    file_.open(path, std::ios::binary | std::ios::trunc);
    open_ = file_.is_open();
    if (open_) writeHeader(0);
    open_ = open_ && file_.good();
    // A second of sound before the first flush needs no allocation on the mixing thread.
    pending_.reserve(AudioClip::kSampleRate);
}

WavRecorder::~WavRecorder() {
    finish();
}

std::int16_t WavRecorder::toPcm(float sample) {
    // Clamping first keeps a loud mix from overflowing 16 bits. The scale is symmetric: -1 gives
    // -32767, 1 gives 32767, and 0.5 rounds to 16384.
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

void WavRecorder::writeHeader(std::uint32_t dataBytes) {
    std::array<char, kHeaderBytes> h{};
    const std::uint32_t rate = AudioClip::kSampleRate;
    const std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    std::copy_n("RIFF", 4, h.data());
    // Counts what follows this field: the 36 header bytes left plus the samples.
    put32(h.data() + 4, 36 + dataBytes);
    std::copy_n("WAVEfmt ", 8, h.data() + 8);
    put32(h.data() + 16, 16);  // the size of the format block
    put16(h.data() + 20, 1);   // PCM
    put16(h.data() + 22, kChannels);
    put32(h.data() + 24, rate);
    put32(h.data() + 28, rate * blockAlign);
    put16(h.data() + 32, blockAlign);
    put16(h.data() + 34, kBitsPerSample);
    std::copy_n("data", 4, h.data() + 36);
    put32(h.data() + 40, dataBytes);
    file_.seekp(0);
    file_.write(h.data(), h.size());
}

void WavRecorder::take(const float* mono, std::size_t frames) {
    std::lock_guard lock(mutex_);
    pending_.insert(pending_.end(), mono, mono + frames);
}

bool WavRecorder::flush() {
    if (!open_) return false;
    {
        std::lock_guard lock(mutex_);
        // Only the swap happens under the lock, so take() never waits for the conversion or the
        // write.
        draining_.swap(pending_);
    }
    if (draining_.empty()) return !failed_;
    // The data chunk's size is a 32-bit field: past it (about 12 hours of sound) the rest is
    // dropped rather than written into a file no player can read.
    constexpr std::uint64_t kMaxFrames = (std::numeric_limits<std::uint32_t>::max() - kHeaderBytes) / 2;
    // The limit is 2147483625 frames, or 4294967250 bytes, so adding 36 in the header still fits
    // 32 bits.
    const std::size_t room = static_cast<std::size_t>(kMaxFrames - std::min(kMaxFrames, written_));
    const std::size_t n = std::min(draining_.size(), room);
    pcm_.resize(n);
    for (std::size_t i = 0; i < n; ++i) pcm_[i] = toPcm(draining_[i]);
    static_assert(std::endian::native == std::endian::little, "WAV samples are little-endian");
    file_.seekp(0, std::ios::end);
    file_.write(reinterpret_cast<const char*>(pcm_.data()),
                static_cast<std::streamsize>(n * sizeof(std::int16_t)));
    written_ += n;
    draining_.clear();
    if (!file_.good()) failed_ = true;
    return !failed_;
}

bool WavRecorder::finish() {
    // A repeated call, such as the destructor's, returns the earlier result; a file that never
    // opened gives false.
    if (!open_) return finished_ && !failed_;
    finished_ = true;
    flush();
    writeHeader(static_cast<std::uint32_t>(written_ * sizeof(std::int16_t)));
    file_.close();
    // Closing does not clear the stream's error flags, so this also catches a failed header write.
    if (file_.fail()) failed_ = true;
    open_ = false;
    return !failed_;
}

}  // namespace sl
