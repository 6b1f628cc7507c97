// The player's side of the game: reads the drag, moves the aim marker, decides on release whether
// the crowd jumps, keeps the crowd's state, turns the members, runs the crowd onto the finish and
// makes it dance on a win. The jumps themselves are in CrowdJumps.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "crowd/AimMarker.h"
#include "crowd/CrowdState.h"
#include "flow/CameraSubject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace sl {

class CrowdRoster;
class AimArc;
class FinishPlatform;

// What the level file says about how the crowd is aimed and jumps.
struct CrowdTuning {
    // How far the aim marker moves for a pixel of drag, in hundredths of a unit.
    float dragSpeed = 1.6f;
    // The farthest the marker goes from the controller: the reach of a jump.
    float jumpRadius = 9;
    // The stagger between the members' jumps, in seconds, before the first jump shares it out.
    float stagger = 0.6f;
    // The ease of every member's jump and of the controller's and the camera marker's moves.
    Ease jumpEase;
};

class CrowdController : public Component, public CameraSubject {
  public:
    explicit CrowdController(const CrowdTuning& tuning = {}) : tuning_(tuning), stagger_(tuning.stagger) {}

    // How the members' jumps ended, counted as they end: killed in a fight, fallen off or gone
    // under in the water, landed alive. Nothing in play reads them; tests and benchmarks tell by
    // them that a jump has played out.
    int killed = 0;
    int down = 0;
    int onLife = 0;

    const CrowdTuning& tuning() const { return tuning_; }
    // The crowd it leads and the marker it aims with; the members face the marker until the first
    // release.
    void lead(Ref<CrowdRoster> roster, Ref<AimMarker> marker);
    const Ref<CrowdRoster>& roster() const { return roster_; }
    const Ref<AimMarker>& aimMarker() const { return marker_; }

    CrowdState state() const { return state_; }
    // The crowd stands and aims (Prepare), is in the air (Jump) or has reached the finish (Onland).
    void setState(CrowdState state) { state_ = state; }
    // What the members turn to face: the marker while aiming, the crowd root in the air.
    const Ref<SceneObject>& facingTarget() const { return facing_; }
    // A press began while aiming and has not been released yet.
    bool isDragging() const { return dragging_; }
    // Releasing now would do nothing to the crowd: the press has not become a drag yet, or the
    // marker is back within a unit of the controller.
    bool wouldCancel() const;
    // How near the controller a release is cancelled.
    static constexpr float kCancelDistance = 1.0f;
    // Where the marker was at the last release: over a stone or the finish, over the finish.
    bool releasedOverLand() const { return releasedOverLand_; }
    bool releasedOverFinish() const { return releasedOverFinish_; }
    // The stagger between the members' jumps now: shared out anew at every jump.
    float stagger() const { return stagger_; }

    // The run onto the finish: every member that has landed runs at the defenders, and the
    // controller and the crowd root go to the meeting point.
    void move();
    // The members cheer, and the payout shows how many are left.
    void dance();

    // Members from `index` on, added by a door in the air, follow the crowd to where it was going
    // at the release.
    void jumpByDoor(int index);

    // The camera follows the controller's third child.
    SceneObject* cameraMarker() override;

  protected:
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;
    void onPhysicsStep() override;

  private:
    // Aiming
    void aim(SceneObject& marker);
    void dragMarker(SceneObject& marker);
    Routine hideArc();
    void faceTarget();

    // Jumps
    void jump();
    void jumpToStone(int index, float height, float jumpTime);
    void jumpToEnd(int index, float height, float jumpTime);
    void jumpIntoWater(int index, float height, float jumpTime);
    // Member i jumps to above the stone's ring slot and falls off from there.
    void scheduleFall(int index, Sequence& sequence, int i, float interval, float height, float jumpTime);
    // The member at `index` is down and no longer held in place.
    void letDown(int index);
    void afterDelay(float seconds, int loopTimes, std::function<void()> action);

    // The two stagger callbacks of a member leaving `at` seconds into the jump: "Jump" on then, off
    // 0.4 s later.
    struct Cursors {
        int on = 0;
        int off = 0;
    };
    void insertStagger(Sequence& sequence, const std::shared_ptr<Cursors>& cursors, float at);
    void setMarkerTriggerOn();

    // The run on the finish, once no member waits at a door any more.
    void runOnceEveryoneIsDown(const Ref<FinishPlatform>& finish, double planned = -1);

    const CrowdTuning tuning_;
    float stagger_;
    Ref<CrowdRoster> roster_;
    Ref<AimMarker> marker_;
    Ref<AimArc> arc_;
    // The controller's child 2, which the camera follows and which moves with every jump.
    Ref<SceneObject> cameraFollow_;
    CrowdState state_ = CrowdState::Prepare;
    Ref<SceneObject> facing_;
    glm::vec3 lastPointer_{0.0f};
    bool dragging_ = false;
    // Where the press began, and whether the pointer has since gone farther than a tap's wobble.
    glm::vec3 pressPointer_{0.0f};
    bool dragged_ = false;
    bool releasedOverLand_ = false;
    bool releasedOverFinish_ = false;

    double lastNewcomerWaiting_ = -1e9;
    // What the last look forward saw: the goal, and each member with its pose stamp then. A
    // member whose pose and goal are both unchanged faces as it did.
    glm::vec3 lookedAtGoal_{0.0f};
    std::vector<std::pair<const SceneObject*, std::uint64_t>> lookedAt_;
};

}  // namespace sl
