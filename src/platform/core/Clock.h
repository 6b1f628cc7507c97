// The frame clock: game time (scaled), unscaled time, deltas, the time scale and the fixed step.
#pragma once

#include <cstdint>

namespace sl {

class Clock {
  public:
    static constexpr float kFixedStep = 0.02f;
    // Longer real frames are cut to this, so a stall never turns into a burst of physics steps.
    static constexpr double kMaxRealDelta = 1.0 / 3.0;

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Inside a physics step the delta is the fixed step.
    float delta() const { return inPhysicsStep_ ? kFixedStep : delta_; }
    float unscaledDelta() const { return unscaledDelta_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float fixedStep() const { return kFixedStep; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

  private:
    friend class Scene;

    void beginFrame(double realDelta) {
        if (realDelta < 0) realDelta = 0;
        if (realDelta > kMaxRealDelta) realDelta = kMaxRealDelta;
        unscaledDelta_ = static_cast<float>(realDelta);
        delta_ = static_cast<float>(realDelta * timeScale_);
        time_ += realDelta * timeScale_;
        unscaledTime_ += realDelta;
        ++frameCount_;
    }

    double time_ = 0;
    double unscaledTime_ = 0;
    float delta_ = 0;
    float unscaledDelta_ = 0;
    float timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace sl
