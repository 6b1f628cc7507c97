// A minutes-and-seconds stopwatch in two labels, counted in physics steps of game time, that
// grows in when shown and shrinks away when hidden.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

class M_Timer : public sl::Component {
  public:
    int minute = 0;
    float second = 0;
    // Set by the scene author.
    sl::Ref<sl::TextLabel> minuteText;
    sl::Ref<sl::TextLabel> secondText;
    bool isTimer = false;

    void IsTimer(bool value) { isTimer = value; }
    void Init();
    void UpdateMinute();
    void UpdateSecond();
    int TotalTime() const;
    void Show();
    void Hide();

  protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;
};
