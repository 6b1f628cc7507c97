// A streak behind a jumping character: the trail on its object draws only while the character's
// animation controller (found above it) shows the jump, so a volley reads as arcs through the air
// and nothing is left on the ground behind a standing or running crowd.
#pragma once

#include "platform/anim/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/TrailRenderer.h"

namespace sl {

class JumpTrail : public Component {
  protected:
    // Added before the trail on the same object, so the trail records with this frame's switch.
    void onLateFrame() override;

  private:
    Ref<TrailRenderer> trail_;
    Ref<AnimationController> animator_;
};

}  // namespace sl
