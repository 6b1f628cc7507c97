// The roster of the player's crowd: the ordered members (the jump order), the formation rings,
// spawning, door additions and removals, recruits joining, and the loss when nobody is left.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "rules/Limits.h"
#include "world/PlayerCrowd.h"

namespace sl {

class CrowdController;
class FinishPlatform;

class CrowdRoster : public PlayerCrowd {
  public:
    // The most members the crowd holds at once, the figure the level checker bounds a level's crowd
    // by: a level that slipped past the checker still cannot ask for unbounded work. A door that
    // would grow the crowd beyond it adds members up to it, a starting crowd stops at it, and a
    // recruit the full crowd has no room for leaves the play. Benchmarks lift it to time crowds
    // bigger than any level may grow.
    int ceiling = limits::kMostCrowdMembers;

    std::vector<Ref<SceneObject>> innerRing;
    std::vector<Ref<SceneObject>> outerRing;
    Ref<SceneObject> innerRingRoot;
    Ref<SceneObject> outerRingRoot;
    int layer = 0;
    Ref<FinishPlatform> end;
    int index = 0;
    Ref<CrowdController> crowdCtrl;
    int initPeopleNum = 0;
    bool send = true;
    // What took the last member the crowd lost: the reason of a loss when nobody is left.
    void noteLoss(OutcomeReason cause) { lastLoss_ = cause; }
    // The development key A spawns a further starting crowd, only in development runs (DevMode).

    void init();
    void initPeople();
    void create(const std::string& name, int count);
    // Where the n-th member past the twelve formation slots stands, from the crowd's centre: on
    // rings around the slots, each one body width further out and as full as its length allows,
    // so a large starting crowd stands spread out, nobody inside anybody else.
    glm::vec3 placeBeyondSlots(int n) const;
    static void resetState(SceneObject& obj);
    void separation();
    void summon();
    void getGray(SceneObject& gray);
    void addPeopleByDoor(int count, const glm::vec3& pos) override;
    void removePeopleByDoor(int count) override;
    bool isJumping() const override;
    // Drops the members out of play (inactive or gone) from the list and counts those left.
    int pruneAndCount();
    // Members that can still join before the crowd reaches its ceiling: every active member
    // counts, those falling off or on their way out by a door too, as each still costs a body.
    int roomLeft() const;

  private:
    OutcomeReason lastLoss_ = OutcomeReason::Fallen;
    // Appends a member taken from a pool. A pool may hand back an object that is still listed
    // here, inactive and not yet pruned: it is listed once, at the end.
    void enlist(SceneObject& obj);

  protected:
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;
};

}  // namespace sl
