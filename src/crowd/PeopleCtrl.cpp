/*
 * Keeps the player's crowd as an ordered list, People, and moves pooled characters into and out of
 * play. Characters join through the game start event, through doors or as recruits, and each is
 * appended, so list position tells newcomers from older members. Doors take members from the end
 * of that list by deactivating them; the entries stay listed until GetPeopleNum drops them. The
 * ring slots must be gathered by Init before Create can place anyone on them. Each frame the list
 * is searched for an active member, and finding none during play ends the game as lost.
 */
#include "crowd/PeopleCtrl.h"
#include "crowd/PersonAnimation.h"

#include <memory>

#include "crowd/Character.h"
#include "crowd/CrowdCtrl.h"
#include "flow/GameManager.h"
#include "framework/DataStore.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/ExtendTools.h"
#include "framework/FuncManager.h"
#include "framework/LPoolManager.h"
#include "framework/NameCode.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "world/End.h"

void PeopleCtrl::onCreate() {
    send = true;
    Init();
}

void PeopleCtrl::onActivate() {
    FuncManager::GetManager<EventCenter>().AddEventListener(EventCode::GameStart, this,
                                                            &PeopleCtrl::InitPeople);
}

// Names the same event, object and method as the registration, so an inactive crowd does not spawn
// people at game start.
void PeopleCtrl::onDeactivate() {
    FuncManager::GetManager<EventCenter>().RemoveListener(EventCode::GameStart, this,
                                                          &PeopleCtrl::InitPeople);
}

void PeopleCtrl::Init() {
    People.clear();
    // The order of a holder's children becomes the slot order that Create walks. A missing holder
    // adds no slots, and one with fewer than six children adds only those.
    for (auto* ring : {&layer_1, &layer_2}) {
        auto& slots = ring == &layer_1 ? dir_1 : dir_2;
        // Six slots per ring, whatever else the holder carries.
        for (std::size_t i = 0; i < 6 && *ring && i < (*ring)->childCount(); ++i)
            slots.emplace_back(&(*ring)->child(i));
    }
}

void PeopleCtrl::InitPeople() {
    initPeopleNum = DataStore::GetInt(NameCode::initPeopleNum, 1);
    Create(NameCode::PoolCharacter, initPeopleNum);
}

// Clears what a pooled object may carry over from its last use, so it runs before the object is
// activated.
void PeopleCtrl::ResetState(sl::SceneObject& obj) {
    auto* c = obj.find<Character>();
    if (c) c->onAttack = false;
    if (auto* body = obj.find<sl::RigidBody>()) {
        body->setKinematic(false);
        body->setAffectedByGravity(false);
        body->setLocks(116);
    }
    if (c) c->isDown = false;
    setPersonBool(obj, "Jump", false);
    setPersonBool(obj, "win", false);
}

void PeopleCtrl::Create(const std::string& name, int count) {
    for (int n = 0; n < count; ++n) {
        sl::SceneObject& obj = LPoolManager::Get(name).AvailableObject();
        ResetState(obj);
        obj.setParent(&owner());
        auto* c = obj.find<Character>();
        // Large crowds stack on the twelve slots; a short pull lets them push each other apart.
        if (count >= 5 && c) {
            c->timing = 0.5f;
            c->force = 1;
        }
        if (c) c->parent = this;
        // Layer and index carry over between calls, so a later call goes on where the last one
        // stopped. From layer 0 and index 0, members 0 to 5 take dir_1, 6 to 11 take dir_2, and
        // member 12 is back on the first slot of dir_1.
        if (index == 6) {
            layer += 1;
            index = 0;
        }
        const auto& ring = layer % 2 == 0 ? dir_1 : dir_2;
        // Without a slot at this index the member keeps the local position it already had.
        if (static_cast<std::size_t>(index) < ring.size() && ring[static_cast<std::size_t>(index)])
            obj.setLocalPosition(ring[static_cast<std::size_t>(index)]->localPosition());
        obj.setOwnActive(true);
        index += 1;
        People.emplace_back(&obj);
    }
}

// Detaching shortens the child list, so child 0 is a different object each time until none is
// left.
void PeopleCtrl::Separation() {
    while (owner().childCount() > 0) owner().child(0).setParent(nullptr);
    sl::SceneObject* above = owner().parent();
    if (layer_1) layer_1->setParent(above);
    if (layer_2) layer_2->setParent(above);
}

// Works from People, not from former children, so only listed members return to the owner.
void PeopleCtrl::Summon() {
    if (layer_1) layer_1->setParent(&owner());
    if (layer_2) layer_2->setParent(&owner());
    for (auto& member : People)
        if (member) member->setParent(&owner());
}

void PeopleCtrl::GetGray(sl::SceneObject& gray) {
    People.emplace_back(&gray);
}

void PeopleCtrl::AddPeopleByDoor(int count, const glm::vec3& pos) {
    // Taken before anyone is added: with 8 listed and 4 joining, start is 8 and the newcomers are
    // entries 8 to 11.
    const int start = static_cast<int>(People.size());
    for (int n = 0; n < count; ++n) {
        sl::SceneObject& obj = LPoolManager::Get(NameCode::PoolCharacter).AvailableObject();
        ResetState(obj);
        obj.setParent(&owner());
        if (auto* c = obj.find<Character>()) c->parent = this;
        obj.setPosition(pos);
        obj.setOwnActive(true);
        obj.setLocalScale(glm::vec3(0.0f));
        People.emplace_back(&obj);
    }
    // One schedule for the whole group. Calling after every single addition would hand the first
    // newcomers one identical jump per later newcomer: the same moves, but a thousand-strong crowd
    // from a x10 door then costs half a million tweens.
    if (crowdCtrl && count > 0) crowdCtrl->JumpByDoor(start);
}

void PeopleCtrl::RemovePeopleByDoor(int count) {
    const int n = static_cast<int>(People.size());
    // A door never takes the last listed member.
    const int removed = n > count ? count : n - 1;
    // With 10 listed and a count of 3, first is 7 and the delays are 0.21, 0.24 and 0.27 seconds.
    // A count of 10 or more removes 9, starting at 1. An empty list gives first 1, and the loop
    // does not run.
    const int first = n - removed;
    // Shared by all the routines below: each hides the entry the cursor points at and moves it on,
    // so entries go in list order.
    auto cursor = std::make_shared<int>(first);
    sl::Ref<PeopleCtrl> self(this);
    for (int i = first; i < n; ++i) {
        startRoutine(ExtendTools::DelayToInvoke(
            [self, cursor] {
                if (!self) return;
                const auto at = static_cast<std::size_t>(*cursor);
                if (at < self->People.size() && self->People[at]) self->People[at]->setOwnActive(false);
                *cursor += 1;
            },
            static_cast<float>(i) * 0.03f));
    }
}

// Counting also prunes the list in place, keeping its order. Later entries move up, so a position
// taken before the call may mean another member afterwards.
int PeopleCtrl::GetPeopleNum() {
    std::vector<sl::Ref<sl::SceneObject>> kept;
    kept.reserve(People.size());
    for (auto& member : People)
        if (member && member->ownActive()) kept.push_back(member);
    People = std::move(kept);
    return static_cast<int>(People.size());
}

// Leaves the list as it is, unlike GetPeopleNum, and stops at the first active member.
bool PeopleCtrl::HavePeople() const {
    for (const auto& member : People)
        if (member && member->ownActive()) return true;
    return false;
}

void PeopleCtrl::onFrame() {
    if (devKeys)
        if (const auto* input = scene().findService<sl::Input>(); input && input->keyPressed(sl::Key::A))
            InitPeople();
    auto& game = FuncManager::GetManager<GameManager>();
    // Clearing send at the end lets the loss be declared once per creation of this component.
    if (HavePeople() || !send || game.gameState != GameState::Gaming) return;
    game.gameState = GameState::Fail;
    game.end = true;
    if (end) {
        if (end->bossType == BossType::Crowd) {
            for (auto& e : end->enemy)
                if (e && e->active()) {
                    // Run is switched off as win is switched on, and enemies that are not active
                    // are passed over.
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
