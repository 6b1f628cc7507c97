// Records what the mixer produces into a WAV file (16-bit PCM, mono, the mixer's rate), so anyone
// can listen to a run afterwards.
//
// The mixer hands blocks over on whatever thread mixes (an audio device's own, in a window); they
// wait in memory until the game thread writes them out (flush(), once a frame), so the device's
// thread never waits on the disk.
#pragma once

#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"

namespace sl {

class WavRecorder : public MixTap {
  public:
    // Creates (or replaces) the file; check isOpen().
    explicit WavRecorder(const std::string& path);
    ~WavRecorder() override;
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    bool isOpen() const { return open_; }
    const std::string& path() const { return path_; }

    void take(const float* mono, std::size_t frames) override;
    // Writes what waits; false once a write has failed.
    bool flush();
    // Writes the rest, completes the header and closes; false when any write failed.
    bool finish();

    // Samples written to the file so far.
    std::uint64_t framesWritten() const { return written_; }

    // A full-scale float sample as 16-bit PCM: clamped, rounded to the nearest step.
    static std::int16_t toPcm(float sample);

  private:
    void writeHeader(std::uint32_t dataBytes);

    std::string path_;
    std::ofstream file_;
    bool open_ = false;
    bool failed_ = false;
    bool finished_ = false;
    std::uint64_t written_ = 0;
    std::mutex mutex_;
    std::vector<float> pending_;
    std::vector<float> draining_;
    std::vector<std::int16_t> pcm_;
};

}  // namespace sl
