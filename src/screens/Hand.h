// A pointing hand on the UI that a tutorial step shows at a spot, pulsing, and hides again.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace sl {

class Hand : public Component {
  public:
    glm::vec3 startScale{1.0f};

    // `pos` is an anchored position on the UI when `isGUIPos`, else a world position.
    void show(const glm::vec3& pos, bool isGUIPos);
    void hide();
    void setPos(const glm::vec3& pos, bool isGUIPos);
    Routine pulseScale();

  protected:
    void onFirstFrame() override;
};

}  // namespace sl
