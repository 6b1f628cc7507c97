// The crowd's jumps: the new member order, the stagger, the landing on a stone, on the finish or in
// the water, the overflow falling off, and the jumps of members a door adds in the air.
#include <algorithm>
#include <memory>

#include "crowd/Character.h"
#include "crowd/CrowdCtrl.h"
#include "crowd/PeopleCtrl.h"
#include "framework/ExtendTools.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenEngine.h"
#include "world/End.h"
#include "world/Stone.h"

namespace {

constexpr float kReleaseHeight = 2.0f;
constexpr float kReleaseTime = 0.5f;
constexpr float kDoorHeight = 1.0f;
constexpr float kDoorTime = 0.3f;

Character* characterOf(const sl::Ref<sl::SceneObject>& member) {
    return member ? member->find<Character>() : nullptr;
}

void setKinematic(const sl::Ref<sl::SceneObject>& member, bool kinematic) {
    if (member)
        if (auto* body = member->find<sl::RigidBody>()) body->setKinematic(kinematic);
}

void setJumpFlag(PeopleCtrl& crowd, int at, bool value) {
    if (at < 0 || static_cast<std::size_t>(at) >= crowd.People.size() ||
        !crowd.People[static_cast<std::size_t>(at)])
        return;
    if (auto* anim = crowd.People[static_cast<std::size_t>(at)]->findBelow<sl::AnimationController>(true))
        anim->setBool("Jump", value);
}

}  // namespace

void CrowdCtrl::insertStagger(sl::Sequence& sequence, const std::shared_ptr<Cursors>& cursors, int j) {
    sl::Ref<PeopleCtrl> roster = crowd;
    const float at = static_cast<float>(j) * interval;
    sequence.insertCall(at, [roster, cursors] {
        if (roster) setJumpFlag(*roster, cursors->on, true);
        cursors->on += 1;
    });
    sequence.insertCall(at + 0.4f, [roster, cursors] {
        if (roster) setJumpFlag(*roster, cursors->off, false);
        cursors->off += 1;
    });
}

void CrowdCtrl::TweenForDelay(float delayedTimer, int loopTimes, std::function<void()> action) {
    ExtendTools::TweenForDelay(scene(), delayedTimer, loopTimes, std::move(action));
}

void CrowdCtrl::Jump() {
    crowdState = CrowdState::Jump;
    auto& people = crowd->People;
    const int n = static_cast<int>(people.size());
    interval = std::max(interval / static_cast<float>(std::max(n, 1)), 0.03f);

    // Highest first; among equal heights the one farthest forward first; otherwise the old order.
    auto z = [](const sl::Ref<sl::SceneObject>& m) { return m ? m->position().z : 0.0f; };
    auto y = [](const sl::Ref<sl::SceneObject>& m) { return m ? m->position().y : 0.0f; };
    std::stable_sort(people.begin(), people.end(), [&](const auto& a, const auto& b) { return z(a) > z(b); });
    std::stable_sort(people.begin(), people.end(), [&](const auto& a, const auto& b) { return y(a) > y(b); });

    crowd->Separation();
    const float whole = interval * static_cast<float>(n);
    const float moveTime = std::max(whole, 0.3f);
    auto& tweens = scene().service<sl::TweenEngine>();
    sl::SceneObject& root = crowd->owner();
    sl::Ref<CrowdCtrl> self(this);

    if (!arrowEnd->onLand) {
        const glm::vec3 p = arrowEnd->owner().position();
        root.setPosition(p);
        tweens.moveTo(owner(), p, moveTime).ease(animationCurve);
        Swimming(0, kReleaseHeight, kReleaseTime);
        return;
    }
    glm::vec3 p;
    if (arrowEnd->isEnd) {
        p = arrowEnd->end->owner().child(0).position();
    } else {
        const sl::SceneObject& stone = arrowEnd->land->owner();
        const float h = stone.child(0).child(0).localPosition().y;
        const glm::vec3 q = stone.position();
        p = {q.x, q.y + h, q.z};
    }
    root.setPosition(p);
    tweens.moveTo(owner(), p, moveTime).ease(animationCurve);
    if (follow) tweens.moveTo(*follow, {0, 3, p.z}, moveTime).ease(animationCurve);
    const bool toEnd = arrowEnd->isEnd;
    if (toEnd)
        JumpToEnd(0, kReleaseHeight, kReleaseTime);
    else
        JumpToStone(0, kReleaseHeight, kReleaseTime);
    TweenForDelay(0.5f + interval * static_cast<float>(n), 1, [self, toEnd] {
        if (!self) return;
        if (self->arrowEnd) self->target = &self->arrowEnd->owner();
        self->crowdState = toEnd ? CrowdState::Onland : CrowdState::Prepare;
    });
    crowd->Summon();
}

void CrowdCtrl::JumpToStone(int index, float hight, float jumpTime) {
    Stone& stone = *arrowEnd->land;
    auto& people = crowd->People;
    const int P = static_cast<int>(stone.pos.size());
    const int E = static_cast<int>(stone.enemy.size());
    const int G = static_cast<int>(stone.gray.size());
    int c = index, fe = E + P, fg = P - G, fp = P;
    sl::Sequence sequence = scene().service<sl::TweenEngine>().sequence();
    auto cursors = std::make_shared<Cursors>(Cursors{index, index});
    for (int j = index; j < static_cast<int>(people.size()); ++j) {
        const auto& member = people[static_cast<std::size_t>(j)];
        setKinematic(member, false);
        insertStagger(sequence, cursors, j);
        const float delay = static_cast<float>(j) * interval;
        auto jumpTo = [&](const glm::vec3& to) {
            if (Character* ch = characterOf(member)) ch->Jump(to, animationCurve, delay, hight, jumpTime);
        };
        if (stone.haveEnemy) {
            if (j < E) {
                const auto& foe = stone.enemy[static_cast<std::size_t>(j)];
                jumpTo(foe ? foe->position() : stone.owner().position());
            } else if (c < P) {
                jumpTo(stone.pos[static_cast<std::size_t>(c)]);
                c += 1;
            } else {
                Down(index, sequence, j, interval, fe, hight, jumpTime);
                fe += 1;
            }
        } else if (stone.haveGray) {
            if (j >= P - stone.grayCount) {
                Down(index, sequence, j, interval, fg, hight, jumpTime);
                fg += 1;
            } else {
                jumpTo(stone.pos[static_cast<std::size_t>(stone.grayCount + j)]);
            }
        } else if (j >= P) {
            Down(index, sequence, j, interval, fp, hight, jumpTime);
            fp += 1;
        } else {
            jumpTo(stone.pos[static_cast<std::size_t>(j)]);
        }
    }
}

void CrowdCtrl::Down(int index, sl::Sequence& sequence, int i, float stagger, int count, float hight,
                     float jumpTime) {
    Stone& stone = *arrowEnd->land;
    const std::size_t slot = index < 6 ? static_cast<std::size_t>(index) : 0;
    const float rx = scene().random().range(-0.5f, 0.5f);
    const float rz = scene().random().range(-0.5f, 0.5f);
    const glm::vec3 p = slot < stone.dir_1.size() && stone.dir_1[slot] ? stone.dir_1[slot]->position()
                                                                       : stone.owner().position();
    sl::Ref<CrowdCtrl> self(this);
    sequence.insertCall(static_cast<float>(i) * stagger, [self, count] {
        if (self) self->ChangeState(count);
    });
    if (Character* ch = characterOf(crowd->People[static_cast<std::size_t>(i)]))
        ch->Jump({p.x + rx, p.y + 3.5f, p.z + rz}, animationCurve, static_cast<float>(i) * stagger, hight,
                 jumpTime);
}

void CrowdCtrl::ChangeState(int count) {
    if (!crowd || count < 0 || static_cast<std::size_t>(count) >= crowd->People.size()) return;
    const auto& member = crowd->People[static_cast<std::size_t>(count)];
    if (Character* ch = characterOf(member)) ch->isDown = true;
    setKinematic(member, false);
}

void CrowdCtrl::JumpToEnd(int index, float hight, float jumpTime) {
    End& finish = *arrowEnd->end;
    auto& people = crowd->People;
    sl::Sequence sequence = scene().service<sl::TweenEngine>().sequence();
    auto cursors = std::make_shared<Cursors>(Cursors{index, index});
    for (int j = index; j < static_cast<int>(people.size()); ++j) {
        const auto& member = people[static_cast<std::size_t>(j)];
        insertStagger(sequence, cursors, j);
        setKinematic(member, true);
        // Every member gets a place, however many the finish has.
        if (Character* ch = characterOf(member))
            ch->Jump(finish.PlaceFor(j), animationCurve, static_cast<float>(j) * interval, hight, jumpTime);
    }
    const float k = static_cast<float>(people.size());
    sl::Ref<CrowdCtrl> self(this);
    sl::Ref<End> finishRef(finish);
    sequence.insertCall(interval * k + 1.0f, [self, finishRef] {
        if (self) self->Move({}, 0);
        if (finishRef) finishRef->Move();
    });
    setMarkerTriggerOn();
}

void CrowdCtrl::Swimming(int index, float hight, float jumpTime) {
    auto& people = crowd->People;
    sl::Sequence sequence = scene().service<sl::TweenEngine>().sequence();
    auto cursors = std::make_shared<Cursors>(Cursors{index, index});
    for (int j = index; j < static_cast<int>(people.size()); ++j) {
        const float rx = scene().random().range(-0.5f, 0.5f);
        const float rz = scene().random().range(-0.5f, 0.5f);
        const glm::vec3 p = arrowEnd->owner().position();
        const auto& member = people[static_cast<std::size_t>(j)];
        setKinematic(member, true);
        insertStagger(sequence, cursors, j);
        ChangeState(j);
        if (Character* ch = characterOf(member))
            ch->Jump({p.x + rx, p.y, p.z + rz}, animationCurve, static_cast<float>(j) * interval, hight,
                     jumpTime);
    }
}

void CrowdCtrl::JumpByDoor(int index) {
    // Decided at the release, whatever the marker says now.
    if (!lastEndOnLand)
        Swimming(index, kDoorHeight, kDoorTime);
    else if (lastEndIsEnd)
        JumpToEnd(index, kDoorHeight, kDoorTime);
    else
        JumpToStone(index, kDoorHeight, kDoorTime);
}
