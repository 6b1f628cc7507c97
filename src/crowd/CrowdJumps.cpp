// The crowd's jumps: the new member order, the stagger, the landing on a stone, on the finish or in
// the water, the overflow falling off, and the jumps of members a door adds in the air.
#include <algorithm>
#include <memory>

#include "crowd/CrowdController.h"
#include "crowd/CrowdMember.h"
#include "crowd/CrowdRoster.h"
#include "framework/AudioManager.h"
#include "framework/DelayedActions.h"
#include "framework/PersonAnimation.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenEngine.h"
#include "world/FinishPlatform.h"
#include "world/Stone.h"

namespace sl {

namespace {

constexpr float kReleaseHeight = 2.0f;
constexpr float kReleaseTime = 0.5f;
constexpr float kDoorHeight = 1.0f;
constexpr float kDoorTime = 0.3f;
// The shortest stagger between two members of a jump.
constexpr float kMinStagger = 0.03f;

CrowdMember* characterOf(const Ref<SceneObject>& member) {
    return member ? member->find<CrowdMember>() : nullptr;
}

void setKinematic(const Ref<SceneObject>& member, bool kinematic) {
    if (member)
        if (auto* body = member->find<RigidBody>()) body->setKinematic(kinematic);
}

// The "Jump" flag of the member at `at`, when there is one.
void setJumpFlag(CrowdRoster& crowd, int at, bool value) {
    if (at < 0 || static_cast<std::size_t>(at) >= crowd.members.size()) return;
    if (const auto& member = crowd.members[static_cast<std::size_t>(at)])
        setPersonBool(*member, "Jump", value);
}

}  // namespace

void CrowdController::insertStagger(Sequence& sequence, const std::shared_ptr<Cursors>& cursors, float at) {
    Ref<CrowdRoster> roster = roster_;
    sequence.insertCall(at, [roster, cursors] {
        if (roster) setJumpFlag(*roster, cursors->on, true);
        cursors->on += 1;
    });
    sequence.insertCall(at + 0.4f, [roster, cursors] {
        if (roster) setJumpFlag(*roster, cursors->off, false);
        cursors->off += 1;
    });
}

void CrowdController::afterDelay(float delayedTimer, int loopTimes, std::function<void()> action) {
    DelayedActions::tweenForDelay(scene(), delayedTimer, loopTimes, std::move(action));
}

void CrowdController::jump() {
    state_ = CrowdState::Jump;
    // One sound for the whole volley, however many jump.
    AudioManager::effect(BuiltInClip::Jump);
    auto& people = roster_->members;
    // Only the crowd in play jumps: a member still falling off the last stone (the highest, so it
    // would sort first and take a place) or on its way out by a door stays out of it. Members still
    // fighting stop, so their steps towards a foe do not hold them back on the stone.
    std::erase_if(people, [](const Ref<SceneObject>& m) { return !CrowdRoster::inPlay(m); });
    auto& tweens = scene().service<TweenEngine>();
    for (const auto& member : people)
        if (CrowdMember* ch = characterOf(member)) {
            ch->onAttack = false;
            tweens.killTweensOf(*member);
            member->setLocalScale(glm::vec3(1.0f));
        }
    const int n = static_cast<int>(people.size());
    stagger_ = std::max(stagger_ / static_cast<float>(std::max(n, 1)), kMinStagger);

    // Highest first; among equal heights the one farthest forward first; otherwise the old order.
    auto z = [](const Ref<SceneObject>& m) { return m ? m->position().z : 0.0f; };
    auto y = [](const Ref<SceneObject>& m) { return m ? m->position().y : 0.0f; };
    std::stable_sort(people.begin(), people.end(), [&](const auto& a, const auto& b) { return z(a) > z(b); });
    std::stable_sort(people.begin(), people.end(), [&](const auto& a, const auto& b) { return y(a) > y(b); });

    roster_->separation();
    const float whole = stagger_ * static_cast<float>(n);
    const float moveTime = std::max(whole, 0.3f);
    SceneObject& root = roster_->owner();
    Ref<CrowdController> self(this);

    if (!marker_->onLand) {
        const glm::vec3 p = marker_->owner().position();
        root.setPosition(p);
        tweens.moveTo(owner(), p, moveTime).ease(tuning_.jumpEase);
        jumpIntoWater(0, kReleaseHeight, kReleaseTime);
        return;
    }
    glm::vec3 p;
    if (marker_->isEnd) {
        p = marker_->end->owner().child(0).position();
    } else {
        const SceneObject& stone = marker_->land->owner();
        const float h = stone.child(0).child(0).localPosition().y;
        const glm::vec3 q = stone.position();
        p = {q.x, q.y + h, q.z};
    }
    root.setPosition(p);
    tweens.moveTo(owner(), p, moveTime).ease(tuning_.jumpEase);
    // The camera's marker goes sideways with the crowd as well, so a crowd on a side stone stays in
    // the middle of the picture with the stones it can reach next around it.
    if (cameraFollow_) tweens.moveTo(*cameraFollow_, {p.x, 3, p.z}, moveTime).ease(tuning_.jumpEase);
    const bool toEnd = marker_->isEnd;
    if (toEnd)
        jumpToEnd(0, kReleaseHeight, kReleaseTime);
    else
        jumpToStone(0, kReleaseHeight, kReleaseTime);
    afterDelay(0.5f + stagger_ * static_cast<float>(n), 1, [self, toEnd] {
        if (!self) return;
        if (self->marker_) self->facing_ = &self->marker_->owner();
        self->state_ = toEnd ? CrowdState::Onland : CrowdState::Prepare;
    });
    roster_->summon();
}

void CrowdController::jumpToStone(int index, float height, float jumpTime) {
    Stone& stone = *marker_->land;
    auto& people = roster_->members;
    const int P = static_cast<int>(stone.landingSlots().size());
    const int E = static_cast<int>(stone.enemies().size());
    Sequence sequence = scene().service<TweenEngine>().sequence();
    auto cursors = std::make_shared<Cursors>(Cursors{index, index});
    // Member j's place follows from its list position alone, so members a door or a late recruit
    // adds in the air (a call from a later index) find the places the first ones left, and every
    // member beyond the stone's places falls off, itself and nobody else.
    for (int j = index; j < static_cast<int>(people.size()); ++j) {
        const auto& member = people[static_cast<std::size_t>(j)];
        setKinematic(member, false);
        insertStagger(sequence, cursors, static_cast<float>(j) * stagger_);
        const float delay = static_cast<float>(j) * stagger_;
        auto jumpTo = [&](const glm::vec3& to) {
            if (CrowdMember* ch = characterOf(member))
                ch->jump(to, tuning_.jumpEase, delay, height, jumpTime);
        };
        int place = j;
        if (stone.tuning().hasEnemies) {
            if (j < E) {
                const auto& foe = stone.enemies()[static_cast<std::size_t>(j)];
                jumpTo(foe ? foe->position() : stone.owner().position());
                continue;
            }
            place = j - E;
        } else if (stone.tuning().hasRecruits) {
            // The first places are the recruits'.
            const int recruits = stone.tuning().recruitCount;
            place = j < P - recruits ? recruits + j : P;
        }
        if (place < P)
            jumpTo(stone.landingSlots()[static_cast<std::size_t>(place)]);
        else
            scheduleFall(index, sequence, j, stagger_, height, jumpTime);
    }
}

void CrowdController::scheduleFall(int index, Sequence& sequence, int i, float stagger, float height,
                                   float jumpTime) {
    Stone& stone = *marker_->land;
    const std::size_t slot = index < 6 ? static_cast<std::size_t>(index) : 0;
    const float rx = scene().random().range(-0.5f, 0.5f);
    const float rz = scene().random().range(-0.5f, 0.5f);
    const auto& ring = stone.innerRing();
    const glm::vec3 p = slot < ring.size() && ring[slot] ? ring[slot]->position() : stone.owner().position();
    // The member itself, not its list position: the list may be pruned before the call runs.
    Ref<SceneObject> member = roster_->members[static_cast<std::size_t>(i)];
    sequence.insertCall(static_cast<float>(i) * stagger, [member] {
        if (CrowdMember* ch = characterOf(member)) ch->isDown_ = true;
        setKinematic(member, false);
    });
    if (CrowdMember* ch = characterOf(member))
        ch->jump({p.x + rx, p.y + 3.5f, p.z + rz}, tuning_.jumpEase, static_cast<float>(i) * stagger, height,
                 jumpTime);
}

void CrowdController::letDown(int index) {
    if (!roster_ || index < 0 || static_cast<std::size_t>(index) >= roster_->members.size()) return;
    const auto& member = roster_->members[static_cast<std::size_t>(index)];
    if (CrowdMember* ch = characterOf(member)) ch->isDown_ = true;
    setKinematic(member, false);
}

void CrowdController::jumpToEnd(int index, float height, float jumpTime) {
    FinishPlatform& finish = *marker_->end;
    auto& people = roster_->members;
    Sequence sequence = scene().service<TweenEngine>().sequence();
    auto cursors = std::make_shared<Cursors>(Cursors{index, index});
    for (int j = index; j < static_cast<int>(people.size()); ++j) {
        const auto& member = people[static_cast<std::size_t>(j)];
        insertStagger(sequence, cursors, static_cast<float>(j) * stagger_);
        setKinematic(member, true);
        // Every member gets a place, however many the finish has.
        if (CrowdMember* ch = characterOf(member))
            ch->jump(finish.placeFor(j), tuning_.jumpEase, static_cast<float>(j) * stagger_, height,
                     jumpTime);
    }
    const float k = static_cast<float>(people.size());
    Ref<CrowdController> self(this);
    Ref<FinishPlatform> finishRef(finish);
    sequence.insertCall(stagger_ * k + 1.0f, [self, finishRef] {
        if (self) self->runOnceEveryoneIsDown(finishRef);
    });
    setMarkerTriggerOn();
}

void CrowdController::runOnceEveryoneIsDown(const Ref<FinishPlatform>& finish, double planned) {
    // A door's newcomers leave after the crowd they joined, and a run planned from the crowd's own
    // jump would start while they still wait at the door: it waits for the last of them to land,
    // though never longer than every member's turn would take (a newcomer whose jump was cut
    // short must not hold the crowd back for ever).
    constexpr double kCheck = 0.1;
    constexpr double kLanding = 1.0;  // from growing at the door to standing on the finish
    const double now = scene().clock().time();
    if (planned < 0) planned = now;
    int listed = 0;
    bool waiting = false;
    if (roster_)
        for (const auto& member : roster_->members) {
            listed += member ? 1 : 0;
            if (member && member->ownActive() && member->localScale().x < 1.0f) waiting = true;
        }
    if (waiting) lastNewcomerWaiting_ = now;
    const bool late = now - planned > stagger_ * listed + kLanding;
    if (!late && (waiting || now - lastNewcomerWaiting_ < kLanding)) {
        Ref<CrowdController> self(this);
        scene().service<TweenEngine>().callAfter(
            kCheck,
            [self, finish, planned] {
                if (self) self->runOnceEveryoneIsDown(finish, planned);
            },
            self);
        return;
    }
    move();
    if (finish) finish->sendDefendersToMeet();
}

void CrowdController::jumpIntoWater(int index, float height, float jumpTime) {
    auto& people = roster_->members;
    Sequence sequence = scene().service<TweenEngine>().sequence();
    auto cursors = std::make_shared<Cursors>(Cursors{index, index});
    // A door's newcomers leave after the members before them, then at the crowd's own pace: the
    // stagger a release of the crowd as it now stands would get, never slower than the release's.
    // After a lone jumper the release's stagger is the level's whole interval, and a door of
    // hundreds would otherwise keep a lost crowd in the air for minutes.
    const float crowdPace =
        std::max(stagger_ / static_cast<float>(std::max<std::size_t>(people.size(), 1)), kMinStagger);
    const float pace = index == 0 ? stagger_ : std::min(stagger_, crowdPace);
    for (int j = index; j < static_cast<int>(people.size()); ++j) {
        const float rx = scene().random().range(-0.5f, 0.5f);
        const float rz = scene().random().range(-0.5f, 0.5f);
        const glm::vec3 p = marker_->owner().position();
        const auto& member = people[static_cast<std::size_t>(j)];
        const float leaveAt = static_cast<float>(index) * stagger_ + static_cast<float>(j - index) * pace;
        setKinematic(member, true);
        insertStagger(sequence, cursors, leaveAt);
        letDown(j);
        if (CrowdMember* ch = characterOf(member)) ch->fallInto(OutcomeReason::Water);
        if (CrowdMember* ch = characterOf(member))
            ch->jump({p.x + rx, p.y, p.z + rz}, tuning_.jumpEase, leaveAt, height, jumpTime);
    }
}

void CrowdController::jumpByDoor(int index) {
    // Decided at the release, whatever the marker says now.
    if (!releasedOverLand_)
        jumpIntoWater(index, kDoorHeight, kDoorTime);
    else if (releasedOverFinish_)
        jumpToEnd(index, kDoorHeight, kDoorTime);
    else
        jumpToStone(index, kDoorHeight, kDoorTime);
}

}  // namespace sl
