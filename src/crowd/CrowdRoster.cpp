#include "crowd/CrowdRoster.h"

#include <algorithm>
#include <glm/geometric.hpp>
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
    // A pooled member comes back as the template made it, not as its last use left it (a member
    // knocked off by an obstacle kept a trigger collider and passed through every enemy).
    if (c) c->makeFresh();
    if (auto* body = obj.find<RigidBody>()) {
        body->setKinematic(false);
        body->setAffectedByGravity(false);
        body->setLocks(kStandingLocks);
        body->setVelocity(glm::vec3(0.0f));
    }
    setPersonBool(obj, "Jump", false);
    setPersonBool(obj, "win", false);
    setPersonBool(obj, "Run", false);
}

void CrowdRoster::enlist(SceneObject& obj) {
    std::erase_if(members, [&obj](const Ref<SceneObject>& m) { return m.get() == &obj; });
    members.emplace_back(&obj);
}

namespace {

constexpr int kFormationSlots = 2 * static_cast<int>(kRingMarkers);

}  // namespace

glm::vec3 CrowdRoster::placeBeyondSlots(int n) const {
    float radius = 0;
    for (const auto* ring : {&innerRing, &outerRing})
        for (const auto& slot : *ring)
            if (slot) radius = std::max(radius, glm::length(slot->localPosition()));
    return spreadOnRings(radius, n);
}

void CrowdRoster::create(const std::string& name, int count) {
    count = std::min(count, roomLeft());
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
        enlist(obj);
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
    for (const auto& m : members)
        if (m.get() == &gray) return;
    if (roomLeft() <= 0) {
        // Left on its stone, out of play: a recruit that already turned blue must not stand there
        // as a member nobody counts.
        gray.setOwnActive(false);
        return;
    }
    const int start = static_cast<int>(members.size());
    members.emplace_back(&gray);
    // Out of its stone and into the crowd: the run onto the finish pulls every member towards its
    // parent, which must be the crowd's root, not the stone the recruit waited on.
    gray.setParent(&owner());
    // A recruit that joins while the crowd is leaving or has left its stone follows it to where it
    // lands, like a member a door adds; otherwise it would be counted in the crowd but stay behind.
    if (crowdCtrl && crowdCtrl->state() != CrowdState::Prepare) crowdCtrl->jumpByDoor(start);
}

void CrowdRoster::addPeopleByDoor(int count, const glm::vec3& pos) {
    count = std::min(count, roomLeft());
    for (int n = 0; n < count; ++n) {
        SceneObject& obj = PoolManager::get(NameCode::PoolCharacter).availableObject();
        resetState(obj);
        obj.setParent(&owner());
        if (auto* c = obj.find<CrowdMember>()) c->parent = this;
        obj.setPosition(pos);
        obj.setOwnActive(true);
        obj.setLocalScale(glm::vec3(0.0f));
        enlist(obj);
    }
    const int start = static_cast<int>(members.size()) - std::max(count, 0);
    // One schedule for the whole group. Calling after every single addition would hand the first
    // newcomers one identical jump per later newcomer: the same moves, but a thousand-strong crowd
    // from a x10 door then costs half a million tweens.
    if (crowdCtrl && count > 0) crowdCtrl->jumpByDoor(start);
}

void CrowdRoster::removePeopleByDoor(int count) {
    // A door acts on the living crowd: members that already died, fell or were taken by an earlier
    // door neither count nor are taken again. It never takes the last living member.
    std::vector<std::size_t> living;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (inPlay(members[i])) living.push_back(i);
    const auto removed =
        static_cast<std::size_t>(std::max(membersTakenByDoor(count, static_cast<int>(living.size())), 0));
    Ref<CrowdRoster> self(this);
    for (std::size_t k = living.size() - removed; k < living.size(); ++k) {
        const std::size_t at = living[k];
        Ref<SceneObject> member = members[at];
        // Out of the crowd at once; out of sight one after another, 0.03 s apart by list position.
        if (auto* c = member->find<CrowdMember>()) c->leaving = true;
        startRoutine(DelayedActions::delayToInvoke(
            [member] {
                if (member) member->setOwnActive(false);
            },
            static_cast<float>(at) * 0.03f));
    }
}

int CrowdRoster::pruneAndCount() {
    std::vector<Ref<SceneObject>> kept;
    kept.reserve(members.size());
    for (auto& member : members)
        if (member && member->ownActive()) kept.push_back(member);
    members = std::move(kept);
    return static_cast<int>(members.size());
}

int CrowdRoster::roomLeft() const {
    const auto active =
        std::count_if(members.begin(), members.end(), [](const auto& m) { return m && m->ownActive(); });
    return std::max(ceiling - static_cast<int>(active), 0);
}

bool CrowdRoster::isJumping() const {
    return crowdCtrl && crowdCtrl->state() == CrowdState::Jump;
}

void CrowdRoster::onFrame() {
    if (DevMode::on())
        if (const auto* input = scene().findService<Input>(); input && input->keyPressed(Key::A))
            initPeople();
    auto& game = ManagerRegistry::getManager<GameManager>();
    if (havePeople() || !send || !game.decide(Outcome::Fail, lastLoss_)) return;
    if (end) end->defendersWin();
    send = false;
}

}  // namespace sl
