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

void FinishPlatform::onCreate() {
    send = true;
    pos.clear();
    BossPos.clear();
    enemy.clear();
    if (bossPos) {
        if (bossPos->childCount() > 0) collectRingMarkers(bossPos->child(0), innerRing);
        if (bossPos->childCount() > 1) collectRingMarkers(bossPos->child(1), outerRing);
    }
    // Markers only say where the places are; destruction waits for the end of the frame, so the
    // child counts hold during the walks.
    for (std::size_t i = 6; i < owner().childCount(); ++i) {
        pos.push_back(owner().child(i).position());
        owner().child(i).destroy();
    }
    if (bossPos)
        for (std::size_t i = 2; i < bossPos->childCount(); ++i) {
            BossPos.push_back(bossPos->child(i).position());
            bossPos->child(i).destroy();
        }
    sort(pos, centre ? centre->position() : owner().position());
    sort(BossPos, bossPos ? bossPos->position() : owner().position());

    extraPlaces_.clear();
    extraSpotsTried_ = 0;
    placesCentre_ = centre ? centre->position() : owner().position();
    placesRadius_ = 0;
    for (const glm::vec3& p : pos) {
        placesRadius_ =
            std::max(placesRadius_, glm::length(glm::vec2(p.x - placesCentre_.x, p.z - placesCentre_.z)));
    }
    // The overflow stands on the places' level, nearest the centre first.
    if (!pos.empty()) placesCentre_.y = pos.front().y;
    // Nobody lands where the defenders stand: inside their rings, with a body width to spare.
    anchorClearance_ = 0;
    if (bossPos) {
        const glm::vec3 anchor = bossPos->position();
        for (const auto* ring : {&innerRing, &outerRing})
            for (const auto& marker : *ring)
                if (marker)
                    anchorClearance_ = std::max(anchorClearance_, glm::distance(marker->position(), anchor));
        anchorClearance_ += kBodyWidth;
    }
}

void FinishPlatform::sort(std::vector<glm::vec3>& list, const glm::vec3& centre) {
    // Stable: places at equal distances keep the markers' child order.
    std::stable_sort(list.begin(), list.end(), [&centre](const glm::vec3& a, const glm::vec3& b) {
        const glm::vec3 da = a - centre, db = b - centre;
        return glm::dot(da, da) < glm::dot(db, db);
    });
}

glm::vec3 FinishPlatform::placeFor(int memberIndex) const {
    if (pos.empty()) return owner().childCount() > 0 ? owner().child(0).position() : owner().position();
    const auto i = static_cast<std::size_t>(std::max(memberIndex, 0));
    if (i < pos.size()) return pos[i];
    const std::size_t extra = i - pos.size();
    const glm::vec3 anchor = bossPos ? bossPos->position() : glm::vec3(0.0f);
    while (extraPlaces_.size() <= extra) {
        const glm::vec3 spot = placesCentre_ + spreadOnRings(placesRadius_, extraSpotsTried_++);
        if (bossPos && glm::length(glm::vec2(spot.x - anchor.x, spot.z - anchor.z)) < anchorClearance_)
            continue;
        extraPlaces_.push_back(spot);
    }
    return extraPlaces_[extra];
}

void FinishPlatform::onFirstFrame() {
    createBoss();
}

void FinishPlatform::createBoss() {
    if (!bossPos) return;
    if (bossType == BossType::Monster) {
        SceneObject& obj = PoolManager::release(NameCode::boss, bossPos->position());
        boss = &obj;
        obj.setParent(bossPos.get());
        if (auto* b = obj.find<Boss>()) b->hp = bossHp;
        if (crowd) obj.lookAt(crowd->position());
    } else if (bossType == BossType::Crowd) {
        for (int i = 0; i < bossCount && static_cast<std::size_t>(i) < BossPos.size(); ++i) {
            SceneObject& obj = PoolManager::get(NameCode::enemy).availableObject();
            obj.setParent(bossPos.get());
            if (auto* body = bodyOf(obj)) body->setLocks(kStandingLocks);
            if (auto* e = obj.find<Enemy>()) e->isBoss = true;
            obj.setPosition(BossPos[static_cast<std::size_t>(i)]);
            obj.setOwnActive(true);
            enemy.emplace_back(&obj);
        }
    }
}

void FinishPlatform::move() {
    if (owner().childCount() < 3) return;
    const glm::vec3 meet = owner().child(2).position();
    auto& tweens = scene().service<TweenEngine>();
    // A later run replaces an earlier one: being made later it would win every frame anyway, and the
    // earlier one ending first must not stop the run animation halfway.
    run_.kill();
    runStarted_ = true;
    if (bossType == BossType::Monster) {
        if (!boss) return;
        setPersonBool(*boss, "Run", true);
        Ref<SceneObject> runner = boss;
        run_ = tweens.moveTo(*boss, meet, 3.0f).onComplete([runner] {
            if (runner) setPersonBool(*runner, "Run", false);
        });
    } else if (bossType == BossType::Crowd) {
        for (const auto& e : enemy) {
            if (!e) continue;
            // Every physics step of the next 20 s pushes the enemy after its moving anchor.
            if (auto* en = e->find<Enemy>()) {
                en->timing = 20;
                en->force = 5;
            }
            e->lookAt(meet);
            setPersonBool(*e, "Run", true);
        }
        if (bossPos) run_ = tweens.moveTo(*bossPos, meet, 3.0f);
    }
}

bool FinishPlatform::isBossDie() const {
    if (bossType != BossType::Crowd) return false;
    return std::none_of(enemy.begin(), enemy.end(), [](const auto& e) { return e && e->ownActive(); });
}

void FinishPlatform::defendersWin() {
    if (bossType == BossType::Crowd) {
        for (auto& e : enemy)
            if (e && e->active()) {
                setPersonBool(*e, "Run", false);
                setPersonBool(*e, "win", true);
            }
    } else if (bossType == BossType::Monster && boss) {
        setPersonBool(*boss, "OnAttack", false);
        setPersonBool(*boss, "win", true);
    }
}

FinishPlatform::FightCount FinishPlatform::fightCount() const {
    FightCount count;
    const PlayerCrowd* roster = crowd ? crowd->find<PlayerCrowd>() : nullptr;
    count.crowd = roster ? roster->livingCount() : 0;
    count.defenders = static_cast<int>(
        std::count_if(enemy.begin(), enemy.end(), [](const auto& e) { return e && e->ownActive(); }));
    if (boss && boss->ownActive())
        if (const auto* b = boss->find<Boss>()) count.bossHp = b->hp;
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
    if (!isBossDie() || !send) return;
    time += scene().clock().delta();
    if (time <= 1.0f) return;
    const PlayerCrowd* roster = crowd ? crowd->find<PlayerCrowd>() : nullptr;
    // Won by members still in play: one that is falling off as the last defender goes wins nothing.
    if (roster && roster->livingCount() > 0) {
        ManagerRegistry::getManager<GameManager>().decide(Outcome::Win, OutcomeReason::EnemiesBeaten);
        send = false;
    }
    time = 0;
}

void FinishPlatform::initCreate(const std::string& name) {
    stackEnemiesOnRings(owner(), PoolManager::get(name), bossCount, innerRing, outerRing, layer, index,
                        enemy);
}

}  // namespace sl
