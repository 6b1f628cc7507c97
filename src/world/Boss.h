// The monster boss of a finish: strikes the crowd members in its reach at its rhythm, loses a hit
// point to every member that runs into it, and wins the level when its health bar is empty.
#pragma once

#include "platform/anim/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

class Boss : public sl::Component {
  public:
    sl::Ref<sl::AnimationController> animator;
    float hp = 10;
    sl::Ref<sl::Image> hpBar;
    float attackTime = 1;
    float radius = 2;
    float time = 0;
    bool once = true;
    float maxHp = 10;

    void Attack();
    void Hurt();

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override { Attack(); }
    void onCollisionBegin(const sl::Contact& contact) override;
};
