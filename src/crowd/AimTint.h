// Colours the aim while the player drags: the dotted arc, its arrowhead and the marker turn green
// while the jump would land on a stone or the finish and red while it would end in the water, so
// the player sees before releasing whether the jump lands.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sl {

class AimArc;
class AimMarker;

class AimTint : public Component {
  public:
    Ref<AimArc> arc;
    Ref<AimMarker> marker;
    glm::vec3 landsColour{0.35f, 1.0f, 0.45f};
    glm::vec3 waterColour{1.0f, 0.3f, 0.25f};
    glm::vec3 restingColour{1.0f, 1.0f, 1.0f};

    // The colour the aim shows while the player drags.
    glm::vec3 colour() const;

  protected:
    // After the arc has laid out and faded its segments for the frame.
    void onLateFrame() override;
};

}  // namespace sl
