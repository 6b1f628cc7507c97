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

class CrowdController : public Component, public CameraSubject {
  public:
    float mouseSpeed = 1.6f;
    float jumpRadius = 9;
    Ref<CrowdRoster> crowd;
    float interval = 0.6f;
    glm::vec3 mouseStartPos{0.0f};
    Ref<AimMarker> arrowEnd;
    CrowdState crowdState = CrowdState::Prepare;
    Ref<AimArc> arrow;
    Ref<SceneObject> target;
    Ref<SceneObject> follow;
    Ease animationCurve;
    bool flag = false;
    bool lastEndOnLand = false;
    bool lastEndIsEnd = false;
    bool cancel = false;
    int killed = 0;
    int down = 0;
    int onObstacle = 0;
    int onLife = 0;

    // Aiming
    void onPrepare(SceneObject& end);
    void drawArrow(SceneObject& end);
    Routine hideArrow();
    void lookForward();
    void move(const glm::vec3& destination, float interval);
    void dance();
    void getOverJump();

    // Jumps
    void jump();
    void jumpToStone(int index, float height, float jumpTime);
    void jumpToEnd(int index, float height, float jumpTime);
    void swimming(int index, float height, float jumpTime);
    // Member i jumps to above the stone's ring slot and falls off from there.
    void scheduleFall(int index, Sequence& sequence, int i, float interval, float height, float jumpTime);
    void changeState(int count);
    void jumpByDoor(int index);
    void tweenForDelay(float delayedTimer, int loopTimes, std::function<void()> action);

    // The camera follows the controller's third child.
    SceneObject* cameraMarker() override;

  protected:
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;
    void onPhysicsStep() override;

  private:
    // The two stagger callbacks of member j: "Jump" on at j × interval, off 0.4 s later.
    struct Cursors {
        int on = 0;
        int off = 0;
    };
    void insertStagger(Sequence& sequence, const std::shared_ptr<Cursors>& cursors, int j);
    void setMarkerTriggerOn();

    // The run on the finish, once no member waits at a door any more.
    void runOnceEveryoneIsDown(const Ref<FinishPlatform>& finish, double planned = -1);
    double lastNewcomerWaiting_ = -1e9;
    // What the last look forward saw: the goal, and each member with its pose stamp then. A
    // member whose pose and goal are both unchanged faces as it did.
    glm::vec3 lookedAtGoal_{0.0f};
    std::vector<std::pair<const SceneObject*, std::uint64_t>> lookedAt_;
};

}  // namespace sl
