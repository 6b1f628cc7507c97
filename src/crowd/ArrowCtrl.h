// The aiming arc driven on its own: pointer drags move its end directly.
#pragma once

#include "crowd/ArrowRenderer.h"

class ArrowCtrl : public ArrowRenderer {
  public:
    float mouseSpeed = 0.01f;
    glm::vec3 MouseStartPos{0.0f};

    void SetPositions(const glm::vec3& end0);

  protected:
    void onFrame() override;
};
