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

class VexoTweenDriverBase : public sl::Component {
  public:
    // Seconds still to run; idle at 0 or less.
    float tweenDuration = 0;
    // Runs once the target is reached; stays set until the next start through an entry point.
    std::function<void()> _onComplete;

    VexoTweenDriverBase& OnComplete(std::function<void()> completeAction);
    VexoTweenDriverBase& ClearCompleteAction();
    void InvokeCompleteAction();
    bool Running() const { return tweenDuration > 0 || snapDue_; }

  protected:
    void onFrame() override;
    // Starts a run. A run of no length (0 or less) reaches its target in the next frame, like a
    // very short one: the caller's completion action still runs.
    void BeginRun(float duration);
    // Seconds for which the per-second speed is worked out: 1 for a run of no length, whose speed
    // is not used.
    static float SpeedSpan(float duration) { return duration > 0 ? duration : 1.0f; }
    virtual void Step(float dt) = 0;
    virtual void Snap() = 0;

  private:
    bool snapDue_ = false;
    std::uint64_t startFrame_ = 0;
};

class VexoTweenScaleDriver : public VexoTweenDriverBase {
  public:
    glm::vec3 _target{0.0f};
    glm::vec3 _speed{0.0f};

    VexoTweenDriverBase& DoScale(const glm::vec3& target, float duration);

  protected:
    void Step(float dt) override;
    void Snap() override;
};

class VexoTweenPositionDriver : public VexoTweenDriverBase {
  public:
    glm::vec3 _target{0.0f};
    glm::vec3 _speed{0.0f};
    bool _isLocal = false;

    VexoTweenDriverBase& DoMove(const glm::vec3& target, float duration);
    VexoTweenDriverBase& DoLocalMove(const glm::vec3& target, float duration);

  protected:
    void Step(float dt) override;
    void Snap() override;

  private:
    VexoTweenDriverBase& Start(const glm::vec3& target, float duration, bool isLocal);
    glm::vec3 Value() const;
    void Write(const glm::vec3& v);
};

// Euler angles run as three plain numbers from the angles as reported (0 … 360) to the target
// numbers: a run from 350 to 10 turns 340 degrees down, not 20 up.
class VexoTweenRotationDriver : public VexoTweenDriverBase {
  public:
    glm::vec3 _target{0.0f};
    glm::vec3 _speed{0.0f};
    bool _isLocal = false;

    VexoTweenDriverBase& DoEuler(const glm::vec3& target, float duration);
    VexoTweenDriverBase& DoEulerX(float target, float duration);
    VexoTweenDriverBase& DoEulerY(float target, float duration);
    VexoTweenDriverBase& DoEulerZ(float target, float duration);
    VexoTweenDriverBase& DoLocalEuler(const glm::vec3& target, float duration);
    VexoTweenDriverBase& DoLocalEulerX(float target, float duration);
    VexoTweenDriverBase& DoLocalEulerY(float target, float duration);
    VexoTweenDriverBase& DoLocalEulerZ(float target, float duration);

    // An angle brought into 0 … 360.
    static float Wrap360(float degrees);

  protected:
    void Step(float dt) override;
    void Snap() override;

  private:
    VexoTweenDriverBase& Start(const glm::vec3& target, float duration, bool isLocal);
    VexoTweenDriverBase& StartAxis(int axis, float target, float duration, bool isLocal);
    glm::vec3 Value(bool isLocal) const;
    void Write(const glm::vec3& v);
};

class VexoTweenAnchorPosDriver : public VexoTweenDriverBase {
  public:
    // Found on first use and kept.
    sl::Ref<sl::UIRect> _uiRect;
    glm::vec2 _target{0.0f};
    glm::vec2 _speed{0.0f};

    VexoTweenDriverBase& DoAnchorPos(glm::vec2 target, float duration);
    VexoTweenDriverBase& DoAnchorPosX(float targetX, float duration);
    VexoTweenDriverBase& DoAnchorPosY(float targetY, float duration);

  protected:
    void Step(float dt) override;
    void Snap() override;

  private:
    sl::UIRect& Rect();
};

// Runs on a colour of its own and writes it to the image every frame: a colour set by someone
// else during the run is overwritten in the next frame.
class VexoTweenColorDriver : public VexoTweenDriverBase {
  public:
    // Found on first use and kept.
    sl::Ref<sl::Image> _image;
    glm::vec4 _target{0.0f};
    glm::vec4 _speed{0.0f};
    glm::vec4 _nowColor{0.0f};
    glm::vec4 _targetColor{0.0f};

    VexoTweenDriverBase& DoColor(const glm::vec4& target, float duration);
    VexoTweenDriverBase& DoFade(float targetFade, float duration);

  protected:
    void Step(float dt) override;
    void Snap() override;

  private:
    sl::Image& Picture();
};
