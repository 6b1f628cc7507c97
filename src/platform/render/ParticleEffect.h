// A particle effect: plays for its configured duration (or loops), emitting particles by its
// configuration, then stops; particles already out live their life. The game starts, stops and
// asks whether it is playing; the renderer draws what the simulation holds.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/render/ParticleSimulation.h"

namespace sl {

class ParticleEffect : public Component {
  public:
    ~ParticleEffect() override;

    float duration = 1.0f;
    bool loop = false;
    // Plays each time the object becomes active (pooled effects released into the world).
    bool playOnActivate = false;
    ParticleConfig config;

    // Starts again from the beginning: time 0, no particles, bursts armed.
    void play();
    // Ends the emission; particles already out fade out over the rest of their life.
    void stop();
    // Stops and removes every particle at once.
    void clear();
    bool isPlaying() const { return playing_; }
    // Seconds since the last play.
    float playTime() const { return time_; }
    // Playing, or still showing particles.
    bool isAlive() const { return playing_ || !simulation_.particles().empty(); }

    const ParticleSimulation& simulation() const { return simulation_; }
    const std::vector<Particle>& particles() const { return simulation_.particles(); }

  protected:
    void onActivate() override;
    void onFrame() override;
    void onDeactivate() override;

  private:
    bool playing_ = false;
    float time_ = 0;
    std::uint32_t plays_ = 0;
    ParticleSimulation simulation_;
};

}  // namespace sl
