// One member of the player's crowd, or a grey recruit waiting on a stone: hit points, its part of
// a crowd jump, contacts with enemies, arrows and obstacles, fighting after landing, conversion.
#pragma once

#include <glm/vec3.hpp>

#include "crowd/ObjBase.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"

class PeopleCtrl;

class Character : public ObjBase {
  public:
    int hp = 1;
    bool isGray = false;
    sl::Ref<PeopleCtrl> parent;
    bool onAttack = false;
    bool change = false;

    // Jumps to world point `pos` after `interval` seconds: one hop of height `hight` over `time`
    // seconds, its progress shaped by `animationCurve`.
    void Jump(const glm::vec3& pos, const sl::Ease& animationCurve, float interval, float hight, float time);
    // Loses a hit point, or dies; `y` is the height of the ground splash (0: the member's own).
    void Hurt(float y);
    void Attack();
    void FindCharacter();

  protected:
    void onFrame() override;
    void onCollisionBegin(const sl::Contact& contact) override;
    void onCollisionEnd(const sl::Contact& contact) override;
    void onTriggerBegin(const sl::Contact& contact) override;

  private:
    // The hurt scheduled by touching a boss-flagged enemy, cancelled if the touch ends first.
    sl::RoutineId pendingBossHurt_ = 0;
};
