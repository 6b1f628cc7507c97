// One member of the player's crowd, or a grey recruit waiting on a stone: hit points, its part of
// a crowd jump, contacts with enemies, arrows and obstacles, fighting after landing, conversion.
#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/BuiltInClips.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"
#include "world/PlayerCrowd.h"

namespace sl {

class CrowdRoster;

class CrowdMember : public PlayerCrowdMember {
  public:
    int hp = 1;
    bool isGray = false;
    Ref<CrowdRoster> parent;
    bool onAttack = false;
    bool change = false;
    // Back to a member as the template made it, whatever its last use left: hit points, flags,
    // tag, colour, the collider's trigger flag, size, running tweens and pulls.
    void makeFresh();

    // Jumps to world point `pos` after `interval` seconds: one hop of height `height` over `time`
    // seconds, its progress shaped by `animationCurve`.
    void jump(const glm::vec3& pos, const Ease& animationCurve, float interval, float height, float time);
    void hurt(float y) override { hurtBy(y, BuiltInClip::Hit); }
    // The same; `lost` is the sound of the member going (the blow, or the arrow that struck it).
    void hurtBy(float y, BuiltInClip lost);
    void enlistAsRecruit(PlayerCrowd* crowd) override;
    void attack();
    void findCharacter();
    // Hit by an obstacle: falls off, standing or jumping.
    void knockOff();

  protected:
    void onCreate() override;
    void onFrame() override;
    void onCollisionBegin(const Contact& contact) override;
    void onCollisionEnd(const Contact& contact) override;
    void onTriggerBegin(const Contact& contact) override;

  private:
    // Where the water's surface is; a member falling through it splashes once per fall.
    static constexpr float kWaterLevel = -0.3f;
    void splashIfInWater(const glm::vec3& at);
    bool splashed_ = false;
    // The hurt scheduled by touching a boss-flagged enemy, cancelled if the touch ends first.
    RoutineId pendingBossHurt_ = 0;
    // The template's hit points, which a reused member gets back.
    int freshHp_ = 1;
};

}  // namespace sl
