#include "world/FinishPlatform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <utility>

#include "flow/GameManager.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/PersonAnimation.h"
#include "framework/PoolManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenEngine.h"
#include "world/Boss.h"
#include "world/Enemy.h"
#include "world/FormationRings.h"
#include "world/PlayerCrowd.h"

namespace sl {

void FinishPlatform::lay(Ref<SceneObject> placesCentre, Ref<SceneObject> defendersAnchor,
                         Ref<SceneObject> crowdRoot) {
    placesCentre_ = std::move(placesCentre);
    defendersAnchor_ = std::move(defendersAnchor);
    crowdRoot_ = std::move(crowdRoot);
}

void FinishPlatform::onCreate() {
    winDeclared_ = false;
    landingSlots_.clear();
    defenderSlots_.clear();
    enemyCrowd_.clear();
    const Ref<SceneObject>& anchor = defendersAnchor_;
    if (anchor) {
        if (anchor->childCount() > 0) collectRingMarkers(anchor->child(0), innerRing_);
        if (anchor->childCount() > 1) collectRingMarkers(anchor->child(1), outerRing_);
    }
    // Markers only say where the places are; destruction waits for the end of the frame, so the
    // child counts hold during the walks.
    for (std::size_t i = 6; i < owner().childCount(); ++i) {
        landingSlots_.push_back(owner().child(i).position());
        owner().child(i).destroy();
    }
    if (anchor)
        for (std::size_t i = 2; i < anchor->childCount(); ++i) {
            defenderSlots_.push_back(anchor->child(i).position());
            anchor->child(i).destroy();
        }
    sortByDistance(landingSlots_, placesCentre_ ? placesCentre_->position() : owner().position());
    sortByDistance(defenderSlots_, anchor ? anchor->position() : owner().position());

    extraPlaces_.clear();
    extraSpotsTried_ = 0;
    overflowCentre_ = placesCentre_ ? placesCentre_->position() : owner().position();
    placesRadius_ = 0;
    for (const glm::vec3& p : landingSlots_) {
        placesRadius_ =
            std::max(placesRadius_, glm::length(glm::vec2(p.x - overflowCentre_.x, p.z - overflowCentre_.z)));
    }
    // The overflow stands on the places' level, nearest the centre first.
    if (!landingSlots_.empty()) overflowCentre_.y = landingSlots_.front().y;
    // Nobody lands where the defenders stand: inside their rings, with a body width to spare.
    anchorClearance_ = 0;
    if (anchor) {
        const glm::vec3 at = anchor->position();
        for (const auto* ring : {&innerRing_, &outerRing_})
            for (const auto& marker : *ring)
                if (marker)
                    anchorClearance_ = std::max(anchorClearance_, glm::distance(marker->position(), at));
        anchorClearance_ += kBodyWidth;
    }
}

void FinishPlatform::sortByDistance(std::vector<glm::vec3>& list, const glm::vec3& centre) {
    // Stable: places at equal distances keep the markers' child order.
    std::stable_sort(list.begin(), list.end(), [&centre](const glm::vec3& a, const glm::vec3& b) {
        const glm::vec3 da = a - centre, db = b - centre;
        return glm::dot(da, da) < glm::dot(db, db);
    });
}

glm::vec3 FinishPlatform::placeFor(int memberIndex) const {
    if (landingSlots_.empty())
        return owner().childCount() > 0 ? owner().child(0).position() : owner().position();
    const auto i = static_cast<std::size_t>(std::max(memberIndex, 0));
    if (i < landingSlots_.size()) return landingSlots_[i];
    const std::size_t extra = i - landingSlots_.size();
    const glm::vec3 anchor = defendersAnchor_ ? defendersAnchor_->position() : glm::vec3(0.0f);
    while (extraPlaces_.size() <= extra) {
        const glm::vec3 spot = overflowCentre_ + spreadOnRings(placesRadius_, extraSpotsTried_++);
        if (defendersAnchor_ &&
            glm::length(glm::vec2(spot.x - anchor.x, spot.z - anchor.z)) < anchorClearance_)
            continue;
        extraPlaces_.push_back(spot);
    }
    return extraPlaces_[extra];
}

void FinishPlatform::onFirstFrame() {
    placeDefenders();
}

void FinishPlatform::placeDefenders() {
    if (!defendersAnchor_) return;
    if (tuning_.defenders == BossType::Monster) {
        SceneObject& obj = PoolManager::release(NameCode::boss, defendersAnchor_->position());
        boss_ = &obj;
        obj.setParent(defendersAnchor_.get());
        if (auto* b = obj.find<Boss>()) b->hp = tuning_.bossHp;
        if (crowdRoot_) obj.lookAt(crowdRoot_->position());
    } else if (tuning_.defenders == BossType::Crowd) {
        for (int i = 0; i < tuning_.enemyCount && static_cast<std::size_t>(i) < defenderSlots_.size(); ++i) {
            SceneObject& obj = PoolManager::get(NameCode::enemy).availableObject();
            obj.setParent(defendersAnchor_.get());
            if (auto* body = bodyOf(obj)) body->setLocks(kStandingLocks);
            if (auto* e = obj.find<Enemy>()) e->defendFinish();
            obj.setPosition(defenderSlots_[static_cast<std::size_t>(i)]);
            obj.setOwnActive(true);
            enemyCrowd_.emplace_back(&obj);
        }
    }
}

void FinishPlatform::sendDefendersToMeet() {
    if (owner().childCount() < 3) return;
    const glm::vec3 meet = owner().child(2).position();
    auto& tweens = scene().service<TweenEngine>();
    // A later run replaces an earlier one: being made later it would win every frame anyway, and the
    // earlier one ending first must not stop the run animation halfway.
    run_.kill();
    runStarted_ = true;
    if (tuning_.defenders == BossType::Monster) {
        if (!boss_) return;
        setPersonBool(*boss_, "Run", true);
        Ref<SceneObject> runner = boss_;
        run_ = tweens.moveTo(*boss_, meet, 3.0f).onComplete([runner] {
            if (runner) setPersonBool(*runner, "Run", false);
        });
    } else if (tuning_.defenders == BossType::Crowd) {
        for (const auto& e : enemyCrowd_) {
            if (!e) continue;
            // Every physics step of the next 20 s pushes the enemy after its moving anchor.
            if (auto* en = e->find<Enemy>()) {
                en->timing = 20;
                en->force = 5;
            }
            e->lookAt(meet);
            setPersonBool(*e, "Run", true);
        }
        if (defendersAnchor_) run_ = tweens.moveTo(*defendersAnchor_, meet, 3.0f);
    }
}

bool FinishPlatform::enemyCrowdBeaten() const {
    if (tuning_.defenders != BossType::Crowd) return false;
    return std::none_of(enemyCrowd_.begin(), enemyCrowd_.end(),
                        [](const auto& e) { return e && e->ownActive(); });
}

void FinishPlatform::defendersWin() {
    if (tuning_.defenders == BossType::Crowd) {
        for (auto& e : enemyCrowd_)
            if (e && e->active()) {
                setPersonBool(*e, "Run", false);
                setPersonBool(*e, "win", true);
            }
    } else if (tuning_.defenders == BossType::Monster && boss_) {
        setPersonBool(*boss_, "OnAttack", false);
        setPersonBool(*boss_, "win", true);
    }
}

FinishPlatform::FightCount FinishPlatform::fightCount() const {
    FightCount count;
    const PlayerCrowd* roster = crowdRoot_ ? crowdRoot_->find<PlayerCrowd>() : nullptr;
    count.crowd = roster ? roster->livingCount() : 0;
    count.defenders = static_cast<int>(std::count_if(enemyCrowd_.begin(), enemyCrowd_.end(),
                                                     [](const auto& e) { return e && e->ownActive(); }));
    if (boss_ && boss_->ownActive())
        if (const auto* b = boss_->find<Boss>()) count.bossHp = b->hp;
    return count;
}

void FinishPlatform::watchForStalemate() {
    auto& game = ManagerRegistry::getManager<GameManager>();
    if (!runStarted_ || !game.isGaming()) return;
    const FightCount now = fightCount();
    if (now != lastCount_) {
        lastCount_ = now;
        stillFor_ = 0;
        return;
    }
    stillFor_ += scene().clock().delta();
    if (stillFor_ <= kStalemateSeconds) return;
    // Both sides ran at each other, and for seconds nobody has been hurt: no member can reach a
    // foe any more, or none is left that can move. The defenders were not beaten, so the level is
    // lost, with a restart button, instead of waiting for ever.
    if (game.decide(Outcome::Fail, OutcomeReason::Stalemate)) defendersWin();
}

void FinishPlatform::onFrame() {
    watchForStalemate();
    if (!enemyCrowdBeaten() || winDeclared_) return;
    sinceWinCheck_ += scene().clock().delta();
    if (sinceWinCheck_ <= kWinCheckSeconds) return;
    const PlayerCrowd* roster = crowdRoot_ ? crowdRoot_->find<PlayerCrowd>() : nullptr;
    // Won by members still in play: one that is falling off as the last defender goes wins nothing.
    if (roster && roster->livingCount() > 0) {
        ManagerRegistry::getManager<GameManager>().decide(Outcome::Win, OutcomeReason::EnemiesBeaten);
        winDeclared_ = true;
    }
    sinceWinCheck_ = 0;
}

}  // namespace sl
