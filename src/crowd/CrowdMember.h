// One member of the player's crowd, or a grey recruit waiting on a stone: hit points, its part of
// a crowd jump, contacts with enemies, arrows and obstacles, fighting after landing, conversion.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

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
    // A grey recruit touched by a crowd member: it is joining the crowd and looks for nobody else.
    bool converted = false;
    // Back to a member as the template made it, whatever its last use left: hit points, flags,
    // tag, colour, the collider's trigger flag, size, running tweens and pulls.
    void makeFresh();

    // Jumps to world point `pos` after `interval` seconds: one hop of height `height` over `time`
    // seconds, its progress shaped by `animationCurve`.
    void jump(const glm::vec3& pos, const Ease& animationCurve, float interval, float height, float time);
    void hurt(float y, OutcomeReason cause) override { hurtBy(y, BuiltInClip::Hit, cause); }
    // The same; `lost` is the sound of the member going (the blow, or the arrow that struck it).
    void hurtBy(float y, BuiltInClip lost, OutcomeReason cause);
    // On its way down, what the crowd will have lost it to: a jump into the water, or a fall off
    // a stone.
    void fallInto(OutcomeReason cause) { fallCause_ = cause; }
    void enlistAsRecruit(PlayerCrowd* crowd) override;
    void attack();
    void findCharacter();
    // Hit by an obstacle: falls off, standing or jumping.
    void knockOff();
    // The run onto the finish: pulled towards the crowd's root at `speed` for `seconds`, queueing
    // while those in front block the way. `defender`: the boss that walks to meet the crowd.
    void runToFinish(float seconds, float speed, SceneObject* defender);
    // Waiting in the queue of the run onto the finish: standing, not pushing.
    bool queueing() const { return queueing_; }

  protected:
    void onCreate() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onCollisionBegin(const Contact& contact) override;
    void onCollisionEnd(const Contact& contact) override;
    void onTriggerBegin(const Contact& contact) override;

  private:
    // Where the water's surface is; a member falling through it splashes once per fall.
    static constexpr float kWaterLevel = -0.3f;
    void splashIfInWater(const glm::vec3& at);
    bool splashed_ = false;
    OutcomeReason fallCause_ = OutcomeReason::Fallen;
    // Tells the roster what took this member, as it goes.
    void noteLoss(OutcomeReason cause);
    // The hurt scheduled by touching a boss-flagged enemy, cancelled if the touch ends first.
    RoutineId pendingBossHurt_ = 0;
    // The template's hit points, which a reused member gets back.
    int freshHp_ = 1;

    // The queue of the run onto the finish. A member behind the front that the ones in front of it
    // hold back stops pushing and stands still (kinematic, as on a stone), keeping the rest of its
    // run, until one of them moves away or goes: a pile of bodies all pushing into one point only
    // sinks into itself, and every pushing pair costs the simulation a contact to solve each step.
    struct Blocker {
        Ref<SceneObject> who;
        Ref<PlayerCrowdMember> member;  // when it is one: found once, not at every step
        float gap = 0;                  // on the flat, when the member queued
    };
    void queueOrRun();
    bool besideWalkingDefender(const glm::vec3& at);
    void startQueueing();
    void stopQueueing();
    bool finishRun_ = false;
    bool queueing_ = false;
    // How much of the pull's speed the member made over the last steps, smoothed: 1 free, 0 stuck.
    float headway_ = 1;
    // Seconds before a member that started or went on running may queue (again).
    float queueAfter_ = 0;
    glm::vec3 lastAt_{0.0f};
    glm::vec3 lastHeading_{0.0f};
    Ref<SceneObject> defender_;
    glm::vec3 defenderAt_{0.0f};
    float defenderStillFor_ = 0;
    // Bodies this member touches during the run, and those in front of it when it queued.
    std::vector<Ref<SceneObject>> touching_;
    std::vector<Blocker> blockers_;
};

}  // namespace sl
