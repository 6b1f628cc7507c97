// A component base that finds the animation controller on or below its object and offers thin
// operations on it.
#pragma once

#include <string>

#include "platform/anim/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sl {

class AnimationControllerBase : public Component {
  public:
    Ref<AnimationController> animator;

    virtual void setRun(bool value);
    virtual bool getAnimationBool(const std::string& value);
    virtual void crossFadeAnimation(const std::string& value, float time);
    virtual void setTrigger(const std::string& value);

  protected:
    void onCreate() override;
    void onFirstFrame() override {}
};

}  // namespace sl
