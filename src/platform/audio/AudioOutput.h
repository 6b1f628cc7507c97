// Where mixed sound goes: an audio device pulling from the mixer, the game's own clock pulling it
// (headless runs, and machines whose device would not open), or nowhere. Play state never depends
// on it: sources keep their own time.
#pragma once

#include <cstddef>
#include <vector>

namespace sl {

class Mixer;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Starts pulling from the mixer; false when nothing pulls.
    virtual bool open(Mixer& mixer) = 0;
    virtual void close() = 0;
    // Something pulls from the mixer, so voices end by being played out.
    virtual bool isOpen() const = 0;
    // At the end of every frame, with the clock's unscaled time.
    virtual void frameEnd(double /*unscaledSeconds*/) {}
};

// Nothing is heard and nothing pulls.
class NullAudioOutput : public AudioOutput {
  public:
    bool open(Mixer&) override { return false; }
    void close() override {}
    bool isOpen() const override { return false; }
};

// Pulls as much sound from the mixer as game time has passed, at each frame's end: a headless run
// mixes exactly what a player would have heard, frame for frame, and the mixer's tap can record
// it. Nothing is played.
class ClockedAudioOutput : public AudioOutput {
  public:
    bool open(Mixer& mixer) override;
    void close() override { mixer_ = nullptr; }
    bool isOpen() const override { return mixer_ != nullptr; }
    void frameEnd(double unscaledSeconds) override;

    // Mixer frames pulled so far.
    std::size_t framesPulled() const { return pulled_; }

    // A frame longer than this (or the time before the output was opened) is mixed only this far:
    // sound never races to catch up.
    static constexpr double kMaxPull = 0.5;

  private:
    Mixer* mixer_ = nullptr;
    std::size_t pulled_ = 0;
    std::size_t clock_ = 0;  // game time in mixer frames at the last pull
    std::vector<float> block_;
};

}  // namespace sl
