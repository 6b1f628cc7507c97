// The game's own constant-speed tweens, apart from the tween engine: one driver component per
// property and object, moving the property straight to a target over a duration and snapping to
// it at the end. A new start on the same object and property takes the driver over.
//
// A run started in a frame takes its first step in the next frame, whatever the hierarchy order of
// the caller and the driver, so a run of d seconds ends in the first frame whose clock reads d
// seconds past the start.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace sl {

class TweenDriverBase : public Component {
  public:
    // Seconds still to run; idle at 0 or less.
    float tweenDuration = 0;
    // Runs once the target is reached; stays set until the next start through an entry point.
    std::function<void()> _onComplete;

    TweenDriverBase& onComplete(std::function<void()> completeAction);
    TweenDriverBase& clearCompleteAction();
    void invokeCompleteAction();
    bool running() const { return tweenDuration > 0; }

  protected:
    void onFrame() override;
    // Starts a run, replacing the one before. A run of no length (0 or less) leaves the driver
    // idle: the property stays as it is and the completion action never runs, so a caller that
    // needs its target reached gives a duration.
    void beginRun(float duration);
    // Seconds for which the per-second speed is worked out: 1 for a run of no length, whose speed
    // is not used.
    static float speedSpan(float duration) { return duration > 0 ? duration : 1.0f; }
    virtual void step(float dt) = 0;
    virtual void snap() = 0;

  private:
    std::uint64_t startFrame_ = 0;
};

class ScaleTweenDriver : public TweenDriverBase {
  public:
    glm::vec3 _target{0.0f};
    glm::vec3 _speed{0.0f};

    TweenDriverBase& doScale(const glm::vec3& target, float duration);

  protected:
    void step(float dt) override;
    void snap() override;
};

class PositionTweenDriver : public TweenDriverBase {
  public:
    glm::vec3 _target{0.0f};
    glm::vec3 _speed{0.0f};
    bool _isLocal = false;

    TweenDriverBase& doMove(const glm::vec3& target, float duration);
    TweenDriverBase& doLocalMove(const glm::vec3& target, float duration);

  protected:
    void step(float dt) override;
    void snap() override;

  private:
    TweenDriverBase& start(const glm::vec3& target, float duration, bool isLocal);
    glm::vec3 Value() const;
    void write(const glm::vec3& v);
};

// Euler angles run as three plain numbers from the angles as reported (0 … 360) to the target
// numbers: a run from 350 to 10 turns 340 degrees down, not 20 up.
class RotationTweenDriver : public TweenDriverBase {
  public:
    glm::vec3 _target{0.0f};
    glm::vec3 _speed{0.0f};
    bool _isLocal = false;

    TweenDriverBase& doEuler(const glm::vec3& target, float duration);
    TweenDriverBase& doEulerX(float target, float duration);
    TweenDriverBase& doEulerY(float target, float duration);
    TweenDriverBase& doEulerZ(float target, float duration);
    TweenDriverBase& doLocalEuler(const glm::vec3& target, float duration);
    TweenDriverBase& doLocalEulerX(float target, float duration);
    TweenDriverBase& doLocalEulerY(float target, float duration);
    TweenDriverBase& doLocalEulerZ(float target, float duration);

    // An angle brought into 0 … 360.
    static float wrap360(float degrees);

  protected:
    void step(float dt) override;
    void snap() override;

  private:
    TweenDriverBase& start(const glm::vec3& target, float duration, bool isLocal);
    TweenDriverBase& startAxis(int axis, float target, float duration, bool isLocal);
    glm::vec3 Value(bool isLocal) const;
    void write(const glm::vec3& v);
};

class AnchorPositionTweenDriver : public TweenDriverBase {
  public:
    // Found on first use and kept.
    Ref<UIRect> _uiRect;
    glm::vec2 _target{0.0f};
    glm::vec2 _speed{0.0f};

    TweenDriverBase& doAnchorPos(glm::vec2 target, float duration);
    TweenDriverBase& doAnchorPosX(float targetX, float duration);
    TweenDriverBase& doAnchorPosY(float targetY, float duration);

  protected:
    void step(float dt) override;
    void snap() override;

  private:
    UIRect& rect();
};

// Runs on a colour of its own and writes it to the image every frame: a colour set by someone
// else during the run is overwritten in the next frame.
class ColorTweenDriver : public TweenDriverBase {
  public:
    // Found on first use and kept.
    Ref<Image> _image;
    glm::vec4 _target{0.0f};
    glm::vec4 _speed{0.0f};
    glm::vec4 _nowColor{0.0f};
    glm::vec4 _targetColor{0.0f};

    TweenDriverBase& doColor(const glm::vec4& target, float duration);
    TweenDriverBase& doFade(float targetFade, float duration);

  protected:
    void step(float dt) override;
    void snap() override;

  private:
    Image& Picture();
};

}  // namespace sl
