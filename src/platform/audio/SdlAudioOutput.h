// The desktop's audio output: an SDL audio device (48 kHz, stereo, float) whose callback pulls
// from the mixer. A machine with no usable device plays on silently, after one warning.
#pragma once

#include <cstdint>

#include "platform/audio/AudioOutput.h"

namespace sl {

class SdlAudioOutput : public AudioOutput {
  public:
    static constexpr int kChannels = 2;

    SdlAudioOutput() = default;
    ~SdlAudioOutput() override { close(); }
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool open(Mixer& mixer) override;
    void close() override;
    bool isOpen() const override { return device_ != 0; }

    // The SDL device, for locking it out while a test pulls by hand; 0 when closed.
    std::uint32_t device() const { return device_; }
    // What the device's callback runs: fills `bytes` bytes of the device's stream from the mixer.
    void render(std::uint8_t* stream, int bytes);

  private:
    Mixer* mixer_ = nullptr;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
};

}  // namespace sl
