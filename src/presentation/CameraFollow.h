// A smooth follow for a camera that no virtual rig drives: it stays `distance` behind its target
// and `height` above it, easing its height and the direction it follows from.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class CameraFollow : public Component {
  public:
    // Set by the scene author; nothing happens while it is absent.
    Ref<SceneObject> target;
    float distance = 10;
    float height = 4;
    // Share of the height gap closed per second.
    float heightDamping = 4;
    // Degrees per second the follow direction may turn.
    float rotationDamping = 100;
    // Filled with the target when empty; the camera keeps the rotation its author gave it.
    Ref<SceneObject> lootAt;

    // The follow step; run after every frame's updates.
    void followStep(float dt);

  protected:
    void onLateFrame() override;
};

}  // namespace sl
