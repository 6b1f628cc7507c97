// The water the stones stand in: a wide surface at its object's height with moving waves, drawn
// around the camera so it reaches the horizon wherever the level goes.
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace sl {

class Water : public Component {
  public:
    ~Water() override;

    glm::vec4 deepColor{0.05f, 0.42f, 0.55f, 1.0f};
    glm::vec4 shallowColor{0.22f, 0.72f, 0.74f, 1.0f};
    // Wave height (world units), length between crests and speed of travel.
    float waveHeight = 0.08f;
    float waveLength = 4.0f;
    float waveSpeed = 1.2f;
    // Side of the square drawn around the camera; the fog hides its edge.
    float size = 160.0f;

    // Height of the surface above the object's y at a place and a time; the shader moves its
    // vertices by the same sum, so floating things can bob in step.
    float waveOffset(float x, float z, float time) const;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace sl
