// The monster boss of a finish: strikes the crowd members in its reach at its rhythm, loses a hit
// point to every member that runs into it, and wins the level when its health bar is empty.
#pragma once

#include "platform/anim/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace sl {

class Boss : public Component {
  public:
    Ref<AnimationController> animator;
    float hp = 10;
    Ref<Image> hpBar;
    float attackTime = 1;
    float radius = 2;
    float time = 0;
    float maxHp = 10;

    void attack();
    void hurt();

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override { attack(); }
    void onCollisionBegin(const Contact& contact) override;
    void onActivate() override { dying_ = false; }

  private:
    // Its health bar is empty: it neither strikes nor takes hits any more.
    bool dying_ = false;
};

}  // namespace sl
