// A streak behind a jumping character: the trail on its object draws only while the character's
// animation controller (found above it) shows the jump, so a volley reads as arcs through the air
// and nothing is left on the ground behind a standing or running crowd.
//
// Between jumps the streak sleeps, this component and the trail disabled, so a standing crowd of
// thousands spends no frame on it: the take-off event at the start of the jump clip wakes it, and
// once the jump is over and the streak has faded it sleeps again.
#pragma once

#include "platform/anim/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/TrailRenderer.h"

namespace sl {

class JumpTrail : public Component {
  public:
    // The clip event, at the start of a jump, that wakes the streak.
    static constexpr const char* kTakeOffEvent = "TakeOff";

    // Awake: the switch follows the jump every frame and the trail records.
    bool awake() const { return enabled(); }

  protected:
    // Listens for the take-off and goes to sleep; the trail on the same object starts disabled.
    void onCreate() override;
    // Added before the trail on the same object, so the trail records with this frame's switch.
    void onLateFrame() override;

  private:
    void wake();
    void sleep();

    Ref<TrailRenderer> trail_;
    Ref<AnimationController> animator_;
};

}  // namespace sl
