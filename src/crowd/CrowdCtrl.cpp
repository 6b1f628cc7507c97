/*
 * Aiming runs in the physics step, but only while the game state is Gaming and crowdState is
 * Prepare. A press arms the drag, holding it moves the marker through DrawArrow, and the release
 * either starts Jump or, when cancel is set, goes straight back to Prepare. The Jump state blocks
 * further aiming; GetOverJump opens it again once its counters account for the whole crowd. The
 * frame step turns the members towards target, which is the marker while aiming and the crowd's
 * own object after a release.
 */
#include "crowd/CrowdCtrl.h"
#include "crowd/PersonAnimation.h"

#include <glm/geometric.hpp>

#include "crowd/ArrowRenderer.h"
#include "crowd/Character.h"
#include "crowd/PeopleCtrl.h"
#include "flow/GameManager.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/FuncManager.h"
#include "framework/PayoutPanel.h"
#include "framework/UIManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UIService.h"
#include "world/End.h"
#include "world/Stone.h"

namespace {

void setMarkerTrigger(ArrowEnd& marker, bool trigger) {
    if (auto* c = marker.owner().findBelow<sl::Collider>(true)) c->setTrigger(trigger);
}

}  // namespace

// Children are found by position: the first carries the arrow and the third becomes follow, so
// their order under this object matters. The arrow stays hidden until a press.
void CrowdCtrl::onCreate() {
    cancel = false;
    if (owner().childCount() > 2) follow = &owner().child(2);
    if (owner().childCount() > 0) {
        arrow = owner().child(0).find<ArrowRenderer>();
        owner().child(0).setOwnActive(false);
    }
    crowdState = CrowdState::Prepare;
    if (arrowEnd) target = &arrowEnd->owner();
}

void CrowdCtrl::onActivate() {
    FuncManager::GetManager<EventCenter>().AddEventListener(EventCode::Win, this, &CrowdCtrl::Dance);
}

// Must name the same event and method as onActivate, so that the registration is undone.
void CrowdCtrl::onDeactivate() {
    FuncManager::GetManager<EventCenter>().RemoveListener(EventCode::Win, this, &CrowdCtrl::Dance);
}

void CrowdCtrl::onFrame() {
    LookForword();
}

void CrowdCtrl::setMarkerTriggerOn() {
    if (arrowEnd) setMarkerTrigger(*arrowEnd, true);
}

void CrowdCtrl::onPhysicsStep() {
    // Aiming reads the pointer in the physics step, where a tap of a frame without a step is still
    // waiting for it.
    if (FuncManager::GetManager<GameManager>().gameState == GameState::Gaming && arrowEnd)
        OnPrepare(arrowEnd->owner());
}

void CrowdCtrl::OnPrepare(sl::SceneObject& end) {
    if (crowdState != CrowdState::Prepare) return;
    const auto* input = scene().findService<sl::Input>();
    if (!input) return;
    const glm::vec3 pointer(input->pointerPosition(), 0.0f);
    // A press on a button belongs to the screen, not to the aim.
    const auto* ui = scene().findService<sl::UIService>();
    if (input->pointerPressed() && !(ui && ui->pressOverUI())) {
        flag = true;
        if (crowd) crowd->GetPeopleNum();
        setMarkerTrigger(*arrowEnd, true);
        if (arrow) arrow->owner().setOwnActive(true);
        MouseStartPos = pointer;
    }
    // MouseStartPos moves along with the pointer, so DrawArrow sees only the movement since the
    // last step. On the step of the press the two are equal and nothing is drawn.
    if (input->pointerHeld() && flag) {
        if (pointer != MouseStartPos) DrawArrow(end);
        MouseStartPos = pointer;
    }
    if (input->pointerReleased() && flag) {
        crowdState = CrowdState::Jump;
        flag = false;
        if (crowd) target = &crowd->owner();
        setMarkerTrigger(*arrowEnd, false);
        // Recorded before the marker is moved or hidden below, so the landing chosen at the
        // release stays known afterwards.
        lastEndIsEnd = arrowEnd->isEnd;
        lastEndOnLand = arrowEnd->onLand;
        if (arrowEnd->onLand)
            end.setLocalPosition({0, 0, 2});
        else
            end.setOwnActive(false);
        startRoutine(HideArrow());
        if (cancel) {
            target = &end;
            crowdState = CrowdState::Prepare;
            cancel = false;
        } else {
            Jump();
        }
    }
}

// Handles one case per call: a marker beyond jumpRadius or behind the controller is repositioned
// and that step's drag is dropped. The limits are tested before the drag is added, so a step can
// end past them until the next call.
void CrowdCtrl::DrawArrow(sl::SceneObject& end) {
    const auto* input = scene().findService<sl::Input>();
    const glm::vec3 self = owner().position();
    const glm::vec3 mark = end.position();
    const float d = glm::distance(self, mark);
    if (d > jumpRadius) {
        end.setLocalPosition(glm::normalize(mark - self) * (jumpRadius - 0.00001f));
        return;
    }
    // Coming within 1 unit of the controller turns the release into a cancel.
    if (d < 1) cancel = true;
    if (mark.z < self.z) {
        end.setPosition({mark.x, mark.y, self.z + 0.00001f});
        return;
    }
    const glm::vec2 p = input ? input->pointerPosition() : glm::vec2(MouseStartPos);
    // With mouseSpeed 1.6, a drag of 10 pixels moves the marker 10 × 1.6 × 0.01 = 0.16 units.
    end.setPosition({mark.x + (p.x - MouseStartPos.x) * mouseSpeed * 0.01f, mark.y,
                     mark.z + (p.y - MouseStartPos.y) * mouseSpeed * 0.01f});
}

// Waits for the next frame, so the arrow outlasts the release by a moment.
sl::Routine CrowdCtrl::HideArrow() {
    co_await sl::nextFrame();
    if (arrow) arrow->owner().setOwnActive(false);
}

void CrowdCtrl::LookForword() {
    if (!arrowEnd || arrowEnd->isEnd || !target || !crowd) return;
    const glm::vec3 goal = target->position();
    for (auto& member : crowd->People) {
        if (!member) continue;
        const glm::vec3 at = member->position();
        // Height is left out so that members turn without tilting. A member standing on the goal
        // has no direction to face and keeps its heading.
        const glm::vec3 dir(goal.x - at.x, 0, goal.z - at.z);
        if (glm::length(dir) > 1e-5f) member->lookAt(at + dir);
    }
}

void CrowdCtrl::Move(const glm::vec3&, float) {
    if (!crowd || !arrowEnd || !arrowEnd->end) return;
    for (auto& member : crowd->People) {
        if (!member) continue;
        if (auto* body = member->find<sl::RigidBody>()) {
            body->setKinematic(false);
            body->setLocks(116);
        }
        if (auto* c = member->find<Character>()) {
            c->timing = 20;
            c->force = 5;
        }
        setPersonBool(*member, "Run", true);
    }
    sl::SceneObject& finish = arrowEnd->end->owner();
    if (finish.childCount() < 3) return;
    const glm::vec3 meet = finish.child(2).position();
    auto& tweens = scene().service<sl::TweenEngine>();
    // Controller and crowd object get the same goal and duration, so they arrive together.
    tweens.moveTo(owner(), meet, 3);
    tweens.moveTo(crowd->owner(), meet, 3);
}

void CrowdCtrl::Dance() {
    if (!crowd) return;
    const int survivors = crowd->GetPeopleNum();
    // A panel of another type gives null, and only the stars are skipped.
    if (auto* panel = dynamic_cast<PayoutPanel*>(&UIManager::GetPanelNamed("NextLevelPanel")))
        panel->ShowStar(survivors);
    for (auto& member : crowd->People) {
        if (!member) continue;
        setPersonBool(*member, "Run", false);
        setPersonBool(*member, "win", true);
    }
}

// The jump is over when every listed member has been counted once: with 10 in the list, 6 in
// onLife, 3 in down and 1 in killed add up to 10. Until then the call changes nothing.
void CrowdCtrl::GetOverJump() {
    if (!crowd) return;
    const int s = killed + onObstacle + onLife + down;
    sl::Log::debug(std::to_string(s));
    sl::Log::debug("\xE4\xBA\xBA\xE6\x95\xB0\xEF\xBC\x9A" + std::to_string(crowd->People.size()));
    if (s != static_cast<int>(crowd->People.size())) return;
    if (arrowEnd) target = &arrowEnd->owner();
    // Cleared here so that the next jump counts from zero.
    killed = down = onObstacle = onLife = 0;
    if (arrowEnd && arrowEnd->land && arrowEnd->land->haveGray)
        for (auto& g : arrowEnd->land->gray)
            if (g) crowd->GetGray(*g);
    crowdState = CrowdState::Prepare;
}
