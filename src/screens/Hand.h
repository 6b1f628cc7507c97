// A pointing hand on the UI that a tutorial step shows at a spot, pulsing, and hides again.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Hand : public sl::Component {
  public:
    glm::vec3 startScale{1.0f};

    // `pos` is an anchored position on the UI when `isGUIPos`, else a world position.
    void Show(const glm::vec3& pos, bool isGUIPos);
    void Hide();
    void SetPos(const glm::vec3& pos, bool isGUIPos);
    sl::Routine M_Scale();

  protected:
    void onFirstFrame() override;
};
