#include "crowd/CrowdController.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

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

void CrowdController::lead(Ref<CrowdRoster> roster, Ref<AimMarker> marker) {
    roster_ = std::move(roster);
    marker_ = std::move(marker);
    if (marker_) facing_ = &marker_->owner();
}

void CrowdController::onCreate() {
    if (owner().childCount() > 2) cameraFollow_ = &owner().child(2);
    if (owner().childCount() > 0) {
        arc_ = owner().child(0).find<AimArc>();
        owner().child(0).setOwnActive(false);
    }
    state_ = CrowdState::Prepare;
    if (marker_) facing_ = &marker_->owner();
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
    faceTarget();
}

void CrowdController::setMarkerTriggerOn() {
    if (marker_) setMarkerTrigger(*marker_, true);
}

void CrowdController::onPhysicsStep() {
    // Aiming reads the pointer in the physics step, where a tap of a frame without a step is still
    // waiting for it.
    if (ManagerRegistry::getManager<GameManager>().isGaming() && marker_) aim(marker_->owner());
}

bool CrowdController::wouldCancel() const {
    if (!dragging_ || !marker_) return false;
    return !dragged_ || glm::distance(owner().position(), marker_->owner().position()) < kCancelDistance;
}

void CrowdController::aim(SceneObject& end) {
    if (state_ != CrowdState::Prepare) return;
    const auto* input = scene().findService<Input>();
    if (!input) return;
    const glm::vec3 pointer(input->pointerPosition(), 0.0f);
    // A press on a button belongs to the screen, not to the aim.
    const auto* ui = scene().findService<UIService>();
    if (input->pointerPressed() && !(ui && ui->pressOverUI())) {
        dragging_ = true;
        dragged_ = false;
        if (roster_) roster_->pruneAndCount();
        setMarkerTrigger(*marker_, true);
        if (arc_) arc_->owner().setOwnActive(true);
        lastPointer_ = pointer;
        pressPointer_ = pointer;
    }
    const bool released = input->pointerReleased() && dragging_;
    // A move that comes with the release is left out: the screen never showed the marker there, and
    // its contacts have not seen it yet, so the jump would go where the player did not aim.
    if (input->pointerHeld() && dragging_ && !released) {
        if (pointer != lastPointer_) dragMarker(end);
        lastPointer_ = pointer;
        // A finger never rests quite still: a tap is a press that stays within a hundredth of the
        // screen's height of where it began.
        const float slop = ui ? 0.01f * static_cast<float>(ui->screenSize().y) : 10.0f;
        if (glm::distance(pointer, pressPointer_) > slop) dragged_ = true;
    }
    if (!released) return;
    dragging_ = false;
    setMarkerTrigger(*marker_, false);
    startRoutine(hideArc());
    // Released next to the crowd, or a tap that was never a drag: nothing happens to the crowd, and
    // the marker waits in front of it for the next drag, even if it was over the water.
    const bool cancelled = !dragged_ || glm::distance(owner().position(), end.position()) < kCancelDistance;
    if (cancelled) {
        end.setLocalPosition({0, 0, 2});
        end.setOwnActive(true);
        return;
    }
    state_ = CrowdState::Jump;
    if (roster_) facing_ = &roster_->owner();
    releasedOverFinish_ = marker_->isEnd;
    releasedOverLand_ = marker_->onLand;
    // A jump onto the finish is the last: no aim follows it, and a marker put back in front
    // of the crowd would go along with it to the boss, drawn among the members under their
    // count and pushing those it meets on the way.
    if (marker_->onLand && !marker_->isEnd)
        end.setLocalPosition({0, 0, 2});
    else
        end.setOwnActive(false);
    jump();
}

void CrowdController::dragMarker(SceneObject& end) {
    const auto* input = scene().findService<Input>();
    const glm::vec3 self = owner().position();
    const glm::vec3 mark = end.position();
    const float d = glm::distance(self, mark);
    if (d > tuning_.jumpRadius) {
        end.setLocalPosition(glm::normalize(mark - self) * (tuning_.jumpRadius - 0.00001f));
        return;
    }
    if (mark.z < self.z) {
        end.setPosition({mark.x, mark.y, self.z + 0.00001f});
        return;
    }
    const glm::vec2 p = input ? input->pointerPosition() : glm::vec2(lastPointer_);
    glm::vec3 moved{mark.x + (p.x - lastPointer_.x) * tuning_.dragSpeed * 0.01f, mark.y,
                    mark.z + (p.y - lastPointer_.y) * tuning_.dragSpeed * 0.01f};
    // The limits hold at once, not a step later: a release right after a fast flick must not find
    // the marker beyond the reach of a jump, or behind the crowd.
    moved.z = std::max(moved.z, self.z + 0.00001f);
    const glm::vec3 offset = moved - self;
    if (glm::length(offset) > tuning_.jumpRadius)
        moved = self + glm::normalize(offset) * (tuning_.jumpRadius - 0.00001f);
    end.setPosition(moved);
}

Routine CrowdController::hideArc() {
    co_await nextFrame();
    if (arc_) arc_->owner().setOwnActive(false);
}

void CrowdController::faceTarget() {
    // Members keep their facing while the finish is aimed at, and from the jump onto it on.
    const bool finishAhead =
        marker_ && (marker_->isEnd || (state_ != CrowdState::Prepare && releasedOverFinish_));
    if (!marker_ || finishAhead || !facing_ || !roster_) return;
    const glm::vec3 goal = facing_->position();
    // Within a tenth of a degree a member already faces the goal. A turn is a pose write, which
    // the physics layer answers by placing the member's collider again and waking its body, and the
    // woken body's least drift would ask for the next turn: a standing crowd would never rest.
    constexpr float kFacing = 0.9999985f;  // cos 0.1°
    const bool sameGoal = goal == lookedAtGoal_;
    lookedAtGoal_ = goal;
    const auto& members = roster_->members;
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

void CrowdController::move() {
    if (!roster_ || !marker_ || !marker_->end) return;
    SceneObject* boss = marker_->end->boss().get();
    for (auto& member : roster_->members) {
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
    SceneObject& finish = marker_->end->owner();
    if (finish.childCount() < 3) return;
    const glm::vec3 meet = finish.child(2).position();
    auto& tweens = scene().service<TweenEngine>();
    tweens.moveTo(owner(), meet, 3);
    tweens.moveTo(roster_->owner(), meet, 3);
}

void CrowdController::dance() {
    if (!roster_) return;
    const int survivors = roster_->pruneAndCount();
    UIManager::panelRole<PayoutPanel>().showPayoutFor(survivors);
    for (auto& member : roster_->members) {
        if (!member) continue;
        setPersonBool(*member, "Run", false);
        setPersonBool(*member, "win", true);
    }
}

}  // namespace sl
