#include "crowd/CrowdMember.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "crowd/CrowdController.h"
#include "crowd/CrowdRoster.h"
#include "flow/GameManager.h"
#include "framework/AudioManager.h"
#include "framework/CrowdLook.h"
#include "framework/DelayedActions.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/PersonAnimation.h"
#include "framework/PoolManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenEngine.h"
#include "world/Boss.h"
#include "world/Enemy.h"
#include "world/RecruitMark.h"

namespace sl {

namespace {

// Reach of a member's fighting and of a recruit's seeking.
constexpr float kReach = 1.0f;

// The world position of the last collider within reach whose object carries `tag`.
const SceneObject* lastTaggedWithin(Scene& scene, const glm::vec3& at, const std::string& tag) {
    const SceneObject* found = nullptr;
    for (Collider* c : scene.service<PhysicsWorld>().overlapSphere(at, kReach))
        if (c->owner().tag() == tag) found = &c->owner();
    return found;
}

// The queue of the run onto the finish.
// A running member makes about its pull's speed; below this share of it, smoothed over a few
// steps, it is held back.
constexpr float kHeldBack = 0.2f;
// Weight of the latest step in the smoothed headway.
constexpr float kHeadwaySmoothing = 0.5f;
// Seconds a member runs, after starting or going on, before it may queue: long enough to find out
// whether the way opened.
constexpr float kRunBeforeQueueing = 0.1f;
// A body in front that moved this much farther away on the flat since the member queued left room.
constexpr float kRoomMade = 0.2f;
// Contacts farther than this on the flat are left over from bodies that went out of play.
constexpr float kTouchReach = 1.5f;
// Within this of the crowd's goal, on the flat, a member pushes on: the front of the pile.
constexpr float kFrontOfPile = 3.0f;
// Within this of a walking boss (its body, a member's and some room), a member does not stand.
constexpr float kBesideDefender = 1.6f;
// A boss that stood still this many seconds has arrived at the meeting point.
constexpr float kDefenderArrived = 0.5f;

glm::vec3 onTheFlat(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}

glm::vec3 unitOnTheFlat(const glm::vec3& v) {
    const glm::vec3 flat = onTheFlat(v);
    const float length = glm::length(flat);
    return length > 1e-6f ? flat / length : glm::vec3(0.0f);
}

bool stillGaming() {
    return ManagerRegistry::getManager<GameManager>().isGaming();
}

}  // namespace

void CrowdMember::splashIfInWater(const glm::vec3& at) {
    if (splashed_ || !isDown_ || at.y >= kWaterLevel) return;
    splashed_ = true;
    if (PoolManager::dic().find(NameCode::WaterSplash) == PoolManager::dic().end()) return;
    DelayedActions::destroyAfter(PoolManager::release(NameCode::WaterSplash, {at.x, kWaterLevel, at.z}), 0.7);
}

void CrowdMember::onCreate() {
    GroundedBody::onCreate();
    freshHp_ = hp;
}

void CrowdMember::makeFresh() {
    hp = freshHp_;
    isGray = false;
    converted = false;
    onAttack = false;
    leaving = false;
    hitBoss = false;
    isDown_ = false;
    fallCause_ = OutcomeReason::Fallen;
    timing = 0;
    force = 0;
    pendingBossHurt_ = 0;
    finishRun_ = false;
    queueing_ = false;
    touching_.clear();
    blockers_.clear();
    owner().setTag(NameCode::CrowdMember);
    if (Collider* collider = owner().findBelow<Collider>(true)) collider->setTrigger(false);
    scene().service<TweenEngine>().killTweensOf(owner());
    owner().setLocalScale(glm::vec3(1.0f));
    crowdlook::apply(owner());
    showRecruitMark(owner(), false);
}

void CrowdMember::onFrame() {
    const glm::vec3 at = owner().position();
    splashIfInWater(at);
    if (at.y < -1) {
        AudioManager::effect(BuiltInClip::Splash);
        noteLoss(fallCause_);
        owner().setOwnActive(false);
        return;
    }
    if (onAttack) attack();
    if (!converted && isGray && parent && parent->crowdCtrl &&
        parent->crowdCtrl->state() == CrowdState::Prepare)
        findCharacter();
}

void CrowdMember::runToFinish(float seconds, float speed, SceneObject* defender) {
    timing = seconds;
    force = speed;
    finishRun_ = true;
    // Whoever made the run made the body dynamic again.
    queueing_ = false;
    headway_ = 1;
    queueAfter_ = kRunBeforeQueueing;
    lastAt_ = owner().position();
    lastHeading_ = glm::vec3(0.0f);
    defender_ = defender;
    defenderAt_ = defender ? defender->position() : glm::vec3(0.0f);
    defenderStillFor_ = 0;
    touching_.clear();
    blockers_.clear();
}

void CrowdMember::onPhysicsStep() {
    if (finishRun_) queueOrRun();
    // A member waiting in the queue keeps the rest of its run for when its turn comes: a crowd too
    // big to reach the boss at once still gets every member to it.
    if (queueing_) return;
    GroundedBody::onPhysicsStep();
}

bool CrowdMember::besideWalkingDefender(const glm::vec3& at) {
    const SceneObject* defender = defender_.get();
    if (!defender || !defender->active()) return false;
    const glm::vec3 now = defender->position();
    const bool walking = now != defenderAt_;
    defenderAt_ = now;
    // Arrived: it walks only once the crowd runs (a later run hands it over again), and every
    // member asking where it is at every step would cost as much as the rest of the queue.
    defenderStillFor_ = walking ? 0.0f : defenderStillFor_ + scene().clock().delta();
    if (defenderStillFor_ > kDefenderArrived) defender_.reset();
    return walking && glm::length(onTheFlat(now - at)) < kBesideDefender;
}

void CrowdMember::queueOrRun() {
    if (timing <= 0 || isDown_ || !rigidbody) {
        // The run is over (its time runs only while the member runs), or the member fell off,
        // which made it dynamic again: it stands or falls as any other member does.
        queueing_ = false;
        finishRun_ = false;
        touching_.clear();
        blockers_.clear();
        return;
    }
    const float step = scene().clock().delta();
    const SceneObject* root = owner().parent();
    const glm::vec3 at = owner().position();
    const glm::vec3 goal = root ? root->position() : at;
    // A standing member is kinematic like the boss, and two kinematic bodies pass through each
    // other: near a walking boss a member runs, so that the boss pushes it and it touches the boss.
    const bool besideDefender = besideWalkingDefender(at);
    const bool inFront = glm::length(onTheFlat(goal - at)) < kFrontOfPile;
    if (queueing_) {
        // The goal moved on to it (the crowd's root walks to the meeting point), or those in front
        // of it made room.
        bool roomMade = besideDefender || inFront;
        for (const Blocker& b : blockers_) {
            if (roomMade) break;
            const SceneObject* who = b.who.get();
            roomMade = !who || !who->active() || (b.member && !b.member->inPlay()) ||
                       glm::length(onTheFlat(who->position() - at)) > b.gap + kRoomMade;
        }
        if (!roomMade) return;
        stopQueueing();
    }
    if (lastHeading_ != glm::vec3(0.0f) && force > 0) {
        const float made = glm::dot(at - lastAt_, lastHeading_) / (force * step);
        headway_ += kHeadwaySmoothing * (std::clamp(made, 0.0f, 1.0f) - headway_);
    }
    lastAt_ = at;
    lastHeading_ = unitOnTheFlat(goal - at);
    if (queueAfter_ > 0) {
        queueAfter_ -= step;
        return;
    }
    // The front of the pile pushes on as ever, to the boss or into the foes: only those behind it
    // queue, so a small crowd fights as it always did.
    if (besideDefender || inFront || headway_ >= kHeldBack) return;
    // Held back by what it touches in front of it; a foe it touches it keeps fighting.
    blockers_.clear();
    for (const auto& t : touching_) {
        const SceneObject* other = t.get();
        if (!other || !other->active()) continue;
        if (other->tag() == NameCode::Enemy) {
            blockers_.clear();
            return;
        }
        const glm::vec3 d = onTheFlat(other->position() - at);
        const float distance = glm::length(d);
        if (distance > kTouchReach) continue;
        if (glm::dot(d, lastHeading_) > 0.2f * distance)
            blockers_.push_back({t, t->find<PlayerCrowdMember>(), distance});
    }
    if (!blockers_.empty()) startQueueing();
}

void CrowdMember::startQueueing() {
    queueing_ = true;
    rigidbody->setKinematic(true);
    if (stillGaming()) setPersonBool(owner(), "Run", false);
}

void CrowdMember::stopQueueing() {
    queueing_ = false;
    blockers_.clear();
    if (rigidbody) rigidbody->setKinematic(false);
    headway_ = 1;
    queueAfter_ = kRunBeforeQueueing;
    lastHeading_ = glm::vec3(0.0f);
    if (stillGaming()) setPersonBool(owner(), "Run", true);
}

void CrowdMember::attack() {
    if (const SceneObject* enemy = lastTaggedWithin(scene(), owner().position(), NameCode::Enemy))
        scene().service<TweenEngine>().moveTo(owner(), enemy->position(), 0.5f);
    else
        onAttack = false;
}

void CrowdMember::findCharacter() {
    if (const SceneObject* member = lastTaggedWithin(scene(), owner().position(), NameCode::CrowdMember))
        scene().service<TweenEngine>().moveTo(owner(), member->position(), 0.5f);
}

void CrowdMember::jump(const glm::vec3& pos, const Ease& animationCurve, float interval, float height,
                       float time) {
    auto& tweens = scene().service<TweenEngine>();
    Ref<CrowdMember> self(this);
    splashed_ = false;
    tweens.jumpTo(owner(), pos, height, 1, time).delay(interval).ease(animationCurve).onComplete([self] {
        if (!self) return;
        CrowdMember& c = *self;
        if (!c.isDown_) {
            if (c.rigidbody) c.rigidbody->setKinematic(true);
            c.onAttack = true;
            if (c.parent && c.parent->crowdCtrl) c.parent->crowdCtrl->onLife += 1;
        } else if (c.owner().ownActive()) {
            // Landed on the water: it goes under in the half second before it is gone, with a
            // splash as it breaks the surface, rather than standing on the water.
            const glm::vec3 at = c.owner().position();
            if (at.y < 0.5f)
                c.scene()
                    .service<TweenEngine>()
                    .moveTo(c.owner(), at - glm::vec3(0, 0.95f, 0), 0.5f)
                    .ease(EaseKind::InQuad);
            c.startRoutine(DelayedActions::delayToInvoke(
                [self] {
                    if (!self) return;
                    if (self->parent && self->parent->crowdCtrl) self->parent->crowdCtrl->down += 1;
                    AudioManager::effect(BuiltInClip::Splash);
                    self->noteLoss(self->fallCause_);
                    self->owner().setOwnActive(false);
                },
                0.5f));
        }
    });
    // Members a door adds start at zero size and grow as they leave.
    tweens.scaleTo(owner(), glm::vec3(1.0f), 0.1f).delay(interval);
}

void CrowdMember::noteLoss(OutcomeReason cause) {
    if (parent && owner().ownActive()) parent->noteLoss(cause);
}

void CrowdMember::hurtBy(float y, BuiltInClip lost, OutcomeReason cause) {
    if (hp >= 2) {
        hp -= 1;
        return;
    }
    AudioManager::effect(lost);
    const glm::vec3 at = owner().position();
    DelayedActions::destroyAfter(PoolManager::release(NameCode::Blood_1_blue, at + glm::vec3(0, 0.5f, 0)),
                                 0.3);
    DelayedActions::destroyAfter(
        PoolManager::release(NameCode::Blood_2_blue, y != 0 ? glm::vec3(at.x, y, at.z) : at), 7.0);
    if (parent && parent->crowdCtrl) parent->crowdCtrl->killed += 1;
    noteLoss(cause);
    owner().setOwnActive(false);
}

void CrowdMember::enlistAsRecruit(PlayerCrowd* crowd) {
    // A pooled recruit starts afresh: a converted recruit knocked off by an obstacle would come
    // back with a trigger collider and half converted.
    makeFresh();
    parent = dynamic_cast<CrowdRoster*>(crowd);
    onAttack = false;
    isGray = true;
}

void CrowdMember::onCollisionBegin(const Contact& contact) {
    SceneObject* other = contact.otherObject.get();
    if (!other) return;
    if (finishRun_ && other->find<RigidBody>() &&
        std::find(touching_.begin(), touching_.end(), other) == touching_.end()) {
        // Bodies that went out of play leave no end behind.
        std::erase_if(touching_, [](const Ref<SceneObject>& t) { return !t || !t->active(); });
        touching_.emplace_back(other);
    }
    if (other->tag() == NameCode::Enemy) {
        const Enemy* enemy = other->find<Enemy>();
        if (enemy && enemy->defendsFinish()) {
            // Hurt only if the touch lasts: the end of the contact cancels it.
            Ref<CrowdMember> self(this);
            const OutcomeReason cause =
                other->find<Boss>() ? OutcomeReason::Boss : OutcomeReason::Outnumbered;
            pendingBossHurt_ = startRoutine(DelayedActions::delayToInvoke(
                [self, cause] {
                    if (self) self->hurt(0, cause);
                },
                0.3f));
        } else {
            hurt(other->position().y, OutcomeReason::Outnumbered);
        }
        return;
    }
    if (other->tag() == NameCode::CrowdMember && isGray) {
        converted = true;
        AudioManager::effect(BuiltInClip::Recruit);
        scene().service<TweenEngine>().killTweensOf(owner());
        owner().setTag(NameCode::CrowdMember);
        crowdlook::apply(owner());
        showRecruitMark(owner(), false);
        const float joinAfter = (parent ? static_cast<float>(parent->members.size()) : 0.0f) * 0.03f + 0.3f;
        Ref<CrowdMember> self(this);
        startRoutine(DelayedActions::delayToInvoke(
            [self] {
                if (self && self->parent) self->parent->getGray(self->owner());
            },
            joinAfter));
        isGray = false;
        return;
    }
    if (other->tag() == NameCode::Obstacle) knockOff();
}

void CrowdMember::knockOff() {
    if (isDown_) return;
    // The member falls through the stone as a trigger; without a collider it cannot, so the knock
    // ends here and the member stays as it was.
    Collider* collider = owner().findBelow<Collider>();
    if (!collider) {
        Log::debug("crowd", "222222 " + owner().name() + " has no collider: an obstacle cannot knock it off");
        return;
    }
    collider->setTrigger(true);
    scene().service<TweenEngine>().killTweensOf(owner());
    isDown_ = true;
    onAttack = false;
    // A member standing on a stone is kinematic: it falls only once the physics moves it.
    if (rigidbody) rigidbody->setKinematic(false);
}

void CrowdMember::onCollisionEnd(const Contact& contact) {
    const SceneObject* other = contact.otherObject.get();
    if (other && finishRun_) std::erase(touching_, other);
    if (!other || other->tag() != NameCode::Enemy) return;
    const Enemy* enemy = other->find<Enemy>();
    if (enemy && enemy->defendsFinish() && pendingBossHurt_) {
        stopRoutine(pendingBossHurt_);
        pendingBossHurt_ = 0;
    }
}

void CrowdMember::onTriggerBegin(const Contact& contact) {
    const SceneObject* other = contact.otherObject.get();
    if (!other) return;
    if (other->tag() == NameCode::arrow) hurtBy(0, BuiltInClip::Arrow, OutcomeReason::Arrows);
    // An obstacle's sweep zone finds members that its solid shape cannot: standing members are
    // kinematic like the obstacle, and two kinematic bodies never collide.
    if (other->tag() == NameCode::Obstacle) knockOff();
}

}  // namespace sl
