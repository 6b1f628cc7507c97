// The sky, fog and sunlight a level is seen in. The scene keeps one camera, one fog and one sun
// for every level; each level instance carries its own atmosphere and lays it on them when it
// first plays, so a restart or the next level shows its own look from its first frame drawn.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace sl {

class LevelAtmosphere : public Component {
  public:
    glm::vec4 sky{0.42f, 0.68f, 0.90f, 1.0f};
    glm::vec4 fog{0.8f, 0.89f, 0.95f, 1.0f};
    float fogStart = 18;
    float fogEnd = 75;
    glm::vec3 sunColor{1.0f, 0.97f, 0.9f};
    float sunIntensity = 1;
    glm::vec3 skyAmbient{0.55f, 0.62f, 0.72f};
    glm::vec3 groundAmbient{0.3f, 0.36f, 0.38f};

    // Sets the main camera's sky, the first live fog and the first live sun to this atmosphere.
    void apply();

  protected:
    // The camera, fog and sun may be made after the level; by its first frame all of them are.
    void onFirstFrame() override { apply(); }
};

}  // namespace sl
