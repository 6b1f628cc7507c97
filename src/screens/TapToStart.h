// A pulsing tap-to-start element that goes away at the first press anywhere on the screen.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class TapToStart : public sl::Component {
  public:
    glm::vec3 startScale{1.0f};

    sl::Routine M_Scale();
    // A side-to-side sweep, for a scene that starts it on this element.
    sl::Routine Hand();

  protected:
    void onFirstFrame() override;
    void onFrame() override;
};
