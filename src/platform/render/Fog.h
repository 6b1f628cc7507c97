// Distance fog: things fade into the fog colour from `start` to `end` world units away from the
// camera, so the level melts into the horizon instead of ending at an edge.
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace sl {

class Fog : public Component {
  public:
    ~Fog() override;

    glm::vec4 color{0.78f, 0.88f, 0.94f, 1.0f};
    float start = 18.0f;
    float end = 75.0f;

    // 0 = clear, 1 = all fog, at this distance.
    float amountAt(float distance) const;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace sl
