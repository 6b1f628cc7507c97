// The player's side of the game: reads the drag, moves the aim marker, decides on release whether
// the crowd jumps, keeps the crowd's state, turns the members, runs the crowd onto the finish and
// makes it dance on a win. The jumps themselves are in CrowdJumps.cpp.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

#include "crowd/ArrowEnd.h"
#include "crowd/CrowdState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class PeopleCtrl;
class ArrowRenderer;

class CrowdCtrl : public sl::Component {
  public:
    float mouseSpeed = 1.6f;
    float jumpRadius = 9;
    sl::Ref<PeopleCtrl> crowd;
    float interval = 0.6f;
    glm::vec3 MouseStartPos{0.0f};
    sl::Ref<ArrowEnd> arrowEnd;
    CrowdState crowdState = CrowdState::Prepare;
    sl::Ref<ArrowRenderer> arrow;
    sl::Ref<sl::SceneObject> target;
    sl::Ref<sl::SceneObject> follow;
    sl::Ease animationCurve;
    bool flag = false;
    bool lastEndOnLand = false;
    bool lastEndIsEnd = false;
    bool cancel = false;
    int killed = 0;
    int down = 0;
    int onObstacle = 0;
    int onLife = 0;

    // Aiming
    void OnPrepare(sl::SceneObject& end);
    void DrawArrow(sl::SceneObject& end);
    sl::Routine HideArrow();
    void LookForword();
    void Move(const glm::vec3& destination, float interval);
    void Dance();
    void GetOverJump();

    // Jumps
    void Jump();
    void JumpToStone(int index, float hight, float jumpTime);
    void JumpToEnd(int index, float hight, float jumpTime);
    void Swimming(int index, float hight, float jumpTime);
    void Down(int index, sl::Sequence& sequence, int i, float interval, int count, float hight,
              float jumpTime);
    void ChangeState(int count);
    void JumpByDoor(int index);
    void TweenForDelay(float delayedTimer, int loopTimes, std::function<void()> action);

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
    void insertStagger(sl::Sequence& sequence, const std::shared_ptr<Cursors>& cursors, int j);
    void setMarkerTriggerOn();
};
