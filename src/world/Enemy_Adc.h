// An archer on a stone: shoots arrows at the member its stone assigns to it while crowd members
// are near the stone.
#pragma once

#include <glm/vec3.hpp>

#include "platform/anim/AnimationController.h"
#include "world/Enemy.h"

class Enemy_Adc : public Enemy {
  public:
    sl::Ref<sl::AnimationController> animator;
    float time = 0;
    glm::vec3 target{0.0f};
    float radiu = 6;

    bool Find();
    void shootArrow();

  protected:
    void onFrame() override;
};
