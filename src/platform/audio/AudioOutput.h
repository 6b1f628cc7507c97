// Where mixed sound goes: an audio device pulling from the mixer, or nowhere (headless runs, and
// machines whose device would not open). Play state never depends on it: sources keep their own
// time.
#pragma once

namespace sl {

class Mixer;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Starts pulling from the mixer; false when nothing will be heard.
    virtual bool open(Mixer& mixer) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

// Headless: nothing is heard and nothing pulls.
class NullAudioOutput : public AudioOutput {
  public:
    bool open(Mixer&) override { return false; }
    void close() override {}
    bool isOpen() const override { return false; }
};

}  // namespace sl
