// A particle effect: plays for its configured duration (or loops), then stops. What it emits is
// the renderer's business; the game starts, stops and asks whether it is playing.
#pragma once

#include "platform/core/Component.h"

namespace sl {

class ParticleEffect : public Component {
  public:
    float duration = 1.0f;
    bool loop = false;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds since the last play.
    float playTime() const { return time_; }

  protected:
    void onFrame() override;
    void onDeactivate() override { stop(); }

  private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace sl
