// The sun: a directional light shining along its object's forward (+z) direction, with the
// ambient light that fills the shadowed sides. The first live one lights the scene.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace sl {

class Light : public Component {
  public:
    ~Light() override;

    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    // Light from the sky on faces turned away from the sun...
    glm::vec3 skyAmbient{0.55f, 0.62f, 0.72f};
    // ...and bounced up from the water onto faces turned down.
    glm::vec3 groundAmbient{0.3f, 0.36f, 0.38f};

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace sl
