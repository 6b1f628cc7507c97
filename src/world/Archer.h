// An archer on a stone: shoots arrows at the member its stone assigns to it while crowd members
// are near the stone.
#pragma once

#include <glm/vec3.hpp>

#include "platform/anim/AnimationController.h"
#include "world/Enemy.h"

namespace sl {

class Archer : public Enemy {
  public:
    Ref<AnimationController> animator;
    float time = 0;
    glm::vec3 target{0.0f};
    float radius = 6;

    bool find();
    void shootArrow();

  protected:
    void onFrame() override;
};

}  // namespace sl
