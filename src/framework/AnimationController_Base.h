// A component base that finds the animation controller on or below its object and offers thin
// operations on it.
#pragma once

#include <string>

#include "platform/anim/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AnimationController_Base : public sl::Component {
  public:
    sl::Ref<sl::AnimationController> m_Ani;

    virtual void SetRun(bool value);
    virtual bool GetAniBool(const std::string& value);
    virtual void AniCrossFade(const std::string& value, float time);
    virtual void SetTrigger(const std::string& value);

  protected:
    void onCreate() override;
    void onFirstFrame() override {}
};
