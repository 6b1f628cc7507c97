#include "crowd/CrowdRoster.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <memory>

#include "crowd/CrowdController.h"
#include "crowd/CrowdMember.h"
#include "flow/GameManager.h"
#include "framework/DataStore.h"
#include "framework/DelayedActions.h"
#include "framework/DevMode.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/PersonAnimation.h"
#include "framework/PoolManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "world/DoorMath.h"
#include "world/FinishPlatform.h"
#include "world/FormationRings.h"

namespace sl {

void CrowdRoster::onCreate() {
    send = true;
    init();
}

void CrowdRoster::onActivate() {
    ManagerRegistry::getManager<EventCenter>().addEventListener(EventCode::GameStart, this,
                                                                &CrowdRoster::initPeople);
}

void CrowdRoster::onDeactivate() {
    ManagerRegistry::getManager<EventCenter>().removeListener(EventCode::GameStart, this,
                                                              &CrowdRoster::initPeople);
}

void CrowdRoster::init() {
    members.clear();
    // Six slots per ring, whatever else the holder carries.
    if (innerRingRoot) collectRingMarkers(*innerRingRoot, innerRing);
    if (outerRingRoot) collectRingMarkers(*outerRingRoot, outerRing);
}

void CrowdRoster::initPeople() {
    initPeopleNum = DataStore::getInt(NameCode::initPeopleNum, 1);
    create(NameCode::PoolCharacter, initPeopleNum);
}

void CrowdRoster::resetState(SceneObject& obj) {
    auto* c = obj.find<CrowdMember>();
    if (c) c->onAttack = false;
    if (auto* body = obj.find<RigidBody>()) {
        body->setKinematic(false);
        body->setAffectedByGravity(false);
        body->setLocks(kStandingLocks);
    }
    if (c) c->isDown_ = false;
    setPersonBool(obj, "Jump", false);
    setPersonBool(obj, "win", false);
}

namespace {

constexpr int kFormationSlots = 2 * static_cast<int>(kRingMarkers);
// Centre to centre, side by side: a member's capsule is 0.5 across.
constexpr float kBodyWidth = 0.55f;

}  // namespace

glm::vec3 CrowdRoster::placeBeyondSlots(int n) const {
    float radius = 0;
    for (const auto* ring : {&innerRing, &outerRing})
        for (const auto& slot : *ring)
            if (slot) radius = std::max(radius, glm::length(slot->localPosition()));
    n = std::max(n, 0);
    for (int ring = 1;; ++ring) {
        radius += kBodyWidth;
        const int fits = static_cast<int>(glm::two_pi<float>() * radius / kBodyWidth);
        if (n < fits) {
            // Every other ring turned half a step, so neighbours of two rings do not line up.
            const float a = glm::two_pi<float>() * (static_cast<float>(n) + (ring % 2 == 0 ? 0.5f : 0.0f)) /
                            static_cast<float>(fits);
            return {radius * std::sin(a), 0.0f, radius * std::cos(a)};
        }
        n -= fits;
    }
}

void CrowdRoster::create(const std::string& name, int count) {
    for (int n = 0; n < count; ++n) {
        SceneObject& obj = PoolManager::get(name).availableObject();
        resetState(obj);
        obj.setParent(&owner());
        auto* c = obj.find<CrowdMember>();
        const int placed = layer * static_cast<int>(kRingMarkers) + index;
        // The first twelve take the formation slots, with a short pull that lets a crowd of five
        // or more settle together; the rest stand spread around them, where no pull is needed.
        if (placed < kFormationSlots) {
            if (count >= 5 && c) {
                c->timing = 0.5f;
                c->force = 1;
            }
            if (const SceneObject* marker = takeRingSlot(innerRing, outerRing, layer, index))
                obj.setLocalPosition(marker->localPosition());
        } else {
            if (c) c->timing = c->force = 0;  // a pooled member may still carry an old pull
            obj.setLocalPosition(placeBeyondSlots(placed - kFormationSlots));
            index += 1;
        }
        if (c) c->parent = this;
        obj.setOwnActive(true);
        members.emplace_back(&obj);
    }
}

void CrowdRoster::separation() {
    while (owner().childCount() > 0) owner().child(0).setParent(nullptr);
    SceneObject* above = owner().parent();
    if (innerRingRoot) innerRingRoot->setParent(above);
    if (outerRingRoot) outerRingRoot->setParent(above);
}

void CrowdRoster::summon() {
    if (innerRingRoot) innerRingRoot->setParent(&owner());
    if (outerRingRoot) outerRingRoot->setParent(&owner());
    for (auto& member : members)
        if (member) member->setParent(&owner());
}

void CrowdRoster::getGray(SceneObject& gray) {
    members.emplace_back(&gray);
}

void CrowdRoster::addPeopleByDoor(int count, const glm::vec3& pos) {
    const int start = static_cast<int>(members.size());
    for (int n = 0; n < count; ++n) {
        SceneObject& obj = PoolManager::get(NameCode::PoolCharacter).availableObject();
        resetState(obj);
        obj.setParent(&owner());
        if (auto* c = obj.find<CrowdMember>()) c->parent = this;
        obj.setPosition(pos);
        obj.setOwnActive(true);
        obj.setLocalScale(glm::vec3(0.0f));
        members.emplace_back(&obj);
    }
    // One schedule for the whole group. Calling after every single addition would hand the first
    // newcomers one identical jump per later newcomer: the same moves, but a thousand-strong crowd
    // from a x10 door then costs half a million tweens.
    if (crowdCtrl && count > 0) crowdCtrl->jumpByDoor(start);
}

void CrowdRoster::removePeopleByDoor(int count) {
    const int n = static_cast<int>(members.size());
    const int removed = membersTakenByDoor(count, n);
    const int first = n - removed;
    auto cursor = std::make_shared<int>(first);
    Ref<CrowdRoster> self(this);
    for (int i = first; i < n; ++i) {
        startRoutine(DelayedActions::delayToInvoke(
            [self, cursor] {
                if (!self) return;
                const auto at = static_cast<std::size_t>(*cursor);
                if (at < self->members.size() && self->members[at]) self->members[at]->setOwnActive(false);
                *cursor += 1;
            },
            static_cast<float>(i) * 0.03f));
    }
}

int CrowdRoster::getPeopleNum() {
    std::vector<Ref<SceneObject>> kept;
    kept.reserve(members.size());
    for (auto& member : members)
        if (member && member->ownActive()) kept.push_back(member);
    members = std::move(kept);
    return static_cast<int>(members.size());
}

bool CrowdRoster::isJumping() const {
    return crowdCtrl && crowdCtrl->crowdState == CrowdState::Jump;
}

void CrowdRoster::onFrame() {
    if (DevMode::on())
        if (const auto* input = scene().findService<Input>(); input && input->keyPressed(Key::A))
            initPeople();
    auto& game = ManagerRegistry::getManager<GameManager>();
    if (havePeople() || !send || game.gameState != GameState::Gaming) return;
    game.gameState = GameState::Fail;
    game.end = true;
    if (end) {
        if (end->bossType == BossType::Crowd) {
            for (auto& e : end->enemy)
                if (e && e->active()) {
                    setPersonBool(*e, "Run", false);
                    setPersonBool(*e, "win", true);
                }
        } else if (end->bossType == BossType::Monster && end->boss) {
            setPersonBool(*end->boss, "OnAttack", false);
            setPersonBool(*end->boss, "win", true);
        }
    }
    send = false;
}

}  // namespace sl
