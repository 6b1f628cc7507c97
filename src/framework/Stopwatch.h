// A minutes-and-seconds stopwatch in two labels, counted in physics steps of game time, that
// grows in when shown and shrinks away when hidden.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

namespace sl {

class Stopwatch : public Component {
  public:
    int minute = 0;
    float second = 0;
    // Set by the scene author.
    Ref<TextLabel> minuteText;
    Ref<TextLabel> secondText;
    bool isTimer_ = false;

    void setIsTimer(bool value) { isTimer_ = value; }
    void init();
    void updateMinute();
    void updateSecond();
    int totalTime() const;
    void show();
    void hide();

  protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;
};

}  // namespace sl
