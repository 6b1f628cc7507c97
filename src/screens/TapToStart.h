// A pulsing tap-to-start element that goes away at the first press anywhere on the screen.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace sl {

class TapToStart : public Component {
  public:
    glm::vec3 startScale{1.0f};

    Routine pulseScale();
    // A side-to-side sweep, for a scene that starts it on this element.
    Routine Hand();

  protected:
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sl
