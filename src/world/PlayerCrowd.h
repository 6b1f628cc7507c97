// What the level's pieces ask of the player's crowd and of its members: a door changes the crowd's
// size while it jumps, a stone aims its archers at the members and enlists its waiting recruits,
// the finish watches whether anyone is left, a boss strikes the members in its reach. The crowd
// folder implements both, above this one, so the level world needs none of the crowd's code.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "flow/Outcome.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "world/GroundedBody.h"

namespace sl {

class PlayerCrowdMember;

class PlayerCrowd : public Component {
  public:
    // The members in jump order; members that have left stay listed until the crowd is counted.
    std::vector<Ref<SceneObject>> members;

    // The last door that changed the crowd, for the count to show the change: what the door
    // writes ("+5", "×2"), its colour, and how many doors have changed the crowd so far.
    struct DoorNotice {
        std::string text;
        glm::vec4 colour{1.0f};
        int serial = 0;
    };
    DoorNotice lastDoor;

    // True while a listed member is still active, falling off or not: the crowd is lost once none is.
    bool havePeople() const;
    // The members in play: the crowd a door counts and the finish fights with.
    int livingCount() const;
    // Active, not falling off, not on its way out by a door.
    static bool inPlay(const Ref<SceneObject>& member);
    // True while the crowd is in the air, between a release and its landing.
    virtual bool isJumping() const = 0;
    // A door's addition: `count` new members start at world point `pos` and join the jump.
    virtual void addPeopleByDoor(int count, const glm::vec3& pos) = 0;
    // A door's removal of `count` members from the end of the list.
    virtual void removePeopleByDoor(int count) = 0;

  private:
    // Each listed object's crowd-member component, found once per object: the finish counts the
    // crowd every frame, and searching every member's components each time was a twentieth of a
    // big crowd's frame.
    struct MemberLook {
        std::shared_ptr<LifeToken> life;  // the object's: held, so no other object gets its place
        Ref<PlayerCrowdMember> member;
    };
    mutable std::vector<MemberLook> looks_;
};

class PlayerCrowdMember : public GroundedBody {
  public:
    // Taken off by a door: still visible for its short way out, but no longer one of the crowd.
    bool leaving = false;
    // Has taken its hit point off a boss: a member hits a boss once, and only such a member is in
    // the boss's reach.
    bool hitBoss = false;

    // Whether this member still counts: active, not falling off, not on its way out.
    bool inPlay() const { return owner().ownActive() && !isDown_ && !leaving; }

    // Loses a hit point, or dies of `cause`; `y` is the height of the ground splash (0: the
    // member's own).
    virtual void hurt(float y, OutcomeReason cause) = 0;
    // Makes this member, pooled and just placed on a stone, a grey recruit waiting for `crowd`
    // (null: for no crowd): it changes sides when a member of the crowd touches it.
    virtual void enlistAsRecruit(PlayerCrowd* crowd) = 0;
};

}  // namespace sl
