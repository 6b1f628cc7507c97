#include "crowd/CrowdController.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "crowd/AimArc.h"
#include "crowd/CrowdMember.h"
#include "crowd/CrowdRoster.h"
#include "flow/GameManager.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"
#include "framework/PayoutPanel.h"
#include "framework/PersonAnimation.h"
#include "framework/UIManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UIService.h"
#include "world/FinishPlatform.h"
#include "world/GroundedBody.h"
#include "world/Stone.h"

namespace sl {

namespace {

void setMarkerTrigger(AimMarker& marker, bool trigger) {
    if (auto* c = marker.owner().findBelow<Collider>(true)) c->setTrigger(trigger);
}

}  // namespace

void CrowdController::onCreate() {
    cancel = false;
    if (owner().childCount() > 2) follow = &owner().child(2);
    if (owner().childCount() > 0) {
        arrow = owner().child(0).find<AimArc>();
        owner().child(0).setOwnActive(false);
    }
    crowdState = CrowdState::Prepare;
    if (arrowEnd) target = &arrowEnd->owner();
}

void CrowdController::onActivate() {
    ManagerRegistry::getManager<EventCenter>().addEventListener(EventCode::Win, this,
                                                                &CrowdController::dance);
}

void CrowdController::onDeactivate() {
    ManagerRegistry::getManager<EventCenter>().removeListener(EventCode::Win, this, &CrowdController::dance);
}

SceneObject* CrowdController::cameraMarker() {
    return owner().childCount() > 2 ? &owner().child(2) : nullptr;
}

void CrowdController::onFrame() {
    lookForward();
}

void CrowdController::setMarkerTriggerOn() {
    if (arrowEnd) setMarkerTrigger(*arrowEnd, true);
}

void CrowdController::onPhysicsStep() {
    // Aiming reads the pointer in the physics step, where a tap of a frame without a step is still
    // waiting for it.
    if (ManagerRegistry::getManager<GameManager>().isGaming() && arrowEnd) onPrepare(arrowEnd->owner());
}

void CrowdController::onPrepare(SceneObject& end) {
    if (crowdState != CrowdState::Prepare) return;
    const auto* input = scene().findService<Input>();
    if (!input) return;
    const glm::vec3 pointer(input->pointerPosition(), 0.0f);
    // A press on a button belongs to the screen, not to the aim.
    const auto* ui = scene().findService<UIService>();
    if (input->pointerPressed() && !(ui && ui->pressOverUI())) {
        flag = true;
        if (crowd) crowd->getPeopleNum();
        setMarkerTrigger(*arrowEnd, true);
        if (arrow) arrow->owner().setOwnActive(true);
        mouseStartPos = pointer;
    }
    if (input->pointerHeld() && flag) {
        if (pointer != mouseStartPos) drawArrow(end);
        mouseStartPos = pointer;
    }
    if (input->pointerReleased() && flag) {
        crowdState = CrowdState::Jump;
        flag = false;
        if (crowd) target = &crowd->owner();
        setMarkerTrigger(*arrowEnd, false);
        startRoutine(hideArrow());
        if (cancel) {
            // A cancelled drag leaves everything ready for the next one, wherever the marker was:
            // back in front of the crowd and active, even if it was over the water.
            end.setLocalPosition({0, 0, 2});
            end.setOwnActive(true);
            target = &end;
            crowdState = CrowdState::Prepare;
            cancel = false;
            return;
        }
        lastEndIsEnd = arrowEnd->isEnd;
        lastEndOnLand = arrowEnd->onLand;
        // A jump onto the finish is the last: no aim follows it, and a marker put back in front
        // of the crowd would go along with it to the boss, drawn among the members under their
        // count and pushing those it meets on the way.
        if (arrowEnd->onLand && !arrowEnd->isEnd)
            end.setLocalPosition({0, 0, 2});
        else
            end.setOwnActive(false);
        jump();
    }
}

void CrowdController::drawArrow(SceneObject& end) {
    const auto* input = scene().findService<Input>();
    const glm::vec3 self = owner().position();
    const glm::vec3 mark = end.position();
    const float d = glm::distance(self, mark);
    if (d > jumpRadius) {
        end.setLocalPosition(glm::normalize(mark - self) * (jumpRadius - 0.00001f));
        return;
    }
    if (d < 1) cancel = true;
    if (mark.z < self.z) {
        end.setPosition({mark.x, mark.y, self.z + 0.00001f});
        return;
    }
    const glm::vec2 p = input ? input->pointerPosition() : glm::vec2(mouseStartPos);
    glm::vec3 moved{mark.x + (p.x - mouseStartPos.x) * mouseSpeed * 0.01f, mark.y,
                    mark.z + (p.y - mouseStartPos.y) * mouseSpeed * 0.01f};
    // The limits hold at once, not a step later: a release right after a fast flick must not find
    // the marker beyond the reach of a jump, or behind the crowd.
    moved.z = std::max(moved.z, self.z + 0.00001f);
    const glm::vec3 offset = moved - self;
    if (glm::length(offset) > jumpRadius) moved = self + glm::normalize(offset) * (jumpRadius - 0.00001f);
    end.setPosition(moved);
}

Routine CrowdController::hideArrow() {
    co_await nextFrame();
    if (arrow) arrow->owner().setOwnActive(false);
}

void CrowdController::lookForward() {
    if (!arrowEnd || arrowEnd->isEnd || !target || !crowd) return;
    const glm::vec3 goal = target->position();
    // Within a tenth of a degree a member already faces the goal. A turn is a pose write, which
    // the physics layer answers by placing the member's collider again and waking its body, and the
    // woken body's least drift would ask for the next turn: a standing crowd would never rest.
    constexpr float kFacing = 0.9999985f;  // cos 0.1°
    const bool sameGoal = goal == lookedAtGoal_;
    lookedAtGoal_ = goal;
    const auto& members = crowd->members;
    lookedAt_.resize(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto& member = members[i];
        if (!member) continue;
        auto& seen = lookedAt_[i];
        const std::uint64_t stamp = member->poseStamp();
        if (sameGoal && seen.first == member.get() && seen.second == stamp) continue;
        seen = {member.get(), stamp};
        const glm::vec3 at = member->position();
        const glm::vec3 dir(goal.x - at.x, 0, goal.z - at.z);
        const float length = glm::length(dir);
        if (length <= 1e-5f) continue;
        if (glm::dot(member->forward(), dir / length) >= kFacing) continue;
        member->lookAt(at + dir);
        seen.second = member->poseStamp();
    }
}

void CrowdController::move(const glm::vec3&, float) {
    if (!crowd || !arrowEnd || !arrowEnd->end) return;
    SceneObject* boss = arrowEnd->end->boss().get();
    for (auto& member : crowd->members) {
        if (!member) continue;
        // A door's newcomer still waiting for its jump (scaled to nothing at the door) keeps to
        // its jump: made dynamic there it would be pushed about before it ever appeared.
        if (member->localScale() == glm::vec3(0.0f)) continue;
        if (auto* body = member->find<RigidBody>()) {
            body->setKinematic(false);
            body->setLocks(kStandingLocks);
        }
        if (auto* c = member->find<CrowdMember>()) c->runToFinish(20, 5, boss);
        setPersonBool(*member, "Run", true);
    }
    SceneObject& finish = arrowEnd->end->owner();
    if (finish.childCount() < 3) return;
    const glm::vec3 meet = finish.child(2).position();
    auto& tweens = scene().service<TweenEngine>();
    tweens.moveTo(owner(), meet, 3);
    tweens.moveTo(crowd->owner(), meet, 3);
}

void CrowdController::dance() {
    if (!crowd) return;
    const int survivors = crowd->getPeopleNum();
    UIManager::panelRole<PayoutPanel>().showPayoutFor(survivors);
    for (auto& member : crowd->members) {
        if (!member) continue;
        setPersonBool(*member, "Run", false);
        setPersonBool(*member, "win", true);
    }
}

void CrowdController::getOverJump() {
    if (!crowd) return;
    const int s = killed + onObstacle + onLife + down;
    Log::debug("crowd", "come down from the jump: " + std::to_string(s) + " (killed " +
                            std::to_string(killed) + ", on obstacles " + std::to_string(onObstacle) +
                            ", landed " + std::to_string(onLife) + ", fallen " + std::to_string(down) + ")");
    // "人数：", the head count: the members listed, which the jump waits for.
    Log::debug("crowd", "\xE4\xBA\xBA\xE6\x95\xB0\xEF\xBC\x9A" + std::to_string(crowd->members.size()));
    if (s != static_cast<int>(crowd->members.size())) return;
    if (arrowEnd) target = &arrowEnd->owner();
    killed = down = onObstacle = onLife = 0;
    if (arrowEnd && arrowEnd->land && arrowEnd->land->tuning().hasRecruits)
        for (auto& g : arrowEnd->land->recruits())
            if (g) crowd->getGray(*g);
    crowdState = CrowdState::Prepare;
}

}  // namespace sl
