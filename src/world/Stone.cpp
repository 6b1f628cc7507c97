#include "world/Stone.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

#include "crowd/Character.h"
#include "crowd/PeopleCtrl.h"
#include "framework/ExtendTools.h"
#include "framework/LPoolManager.h"
#include "framework/NameCode.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "world/Enemy.h"
#include "world/Enemy_Adc.h"

namespace {

constexpr std::size_t kRingMarkers = 6;
// Enemies on a stone never move or turn under physics; waiting recruits may slide but not rise.
constexpr int kLockAll = 126;
constexpr int kLockStanding = 116;

void collectRing(const sl::SceneObject& stone, std::size_t holder,
                 std::vector<sl::Ref<sl::SceneObject>>& ring) {
    if (stone.childCount() <= holder) return;
    const sl::SceneObject& h = stone.child(holder);
    for (std::size_t i = 0; i < kRingMarkers && i < h.childCount(); ++i) ring.emplace_back(&h.child(i));
}

sl::RigidBody* bodyOf(const sl::SceneObject& obj) {
    if (auto* body = obj.find<sl::RigidBody>()) return body;
    return obj.findBelow<sl::RigidBody>(true);
}

// The local position of ring marker `index`: the second ring on odd layers, the first on even ones.
glm::vec3 ringMarker(const std::vector<sl::Ref<sl::SceneObject>>& dir_1,
                     const std::vector<sl::Ref<sl::SceneObject>>& dir_2, int layer, int index) {
    const auto& ring = layer % 2 == 1 ? dir_2 : dir_1;
    const auto at = static_cast<std::size_t>(index);
    return at < ring.size() && ring[at] ? ring[at]->localPosition() : glm::vec3(0.0f);
}

}  // namespace

void Stone::onCreate() {
    enemy.clear();
    gray.clear();
    pos.clear();
    // Slot markers only say where the slots are; destruction waits for the end of the frame, so the
    // child count holds during the walk.
    for (std::size_t i = 2; i < owner().childCount(); ++i) {
        sl::SceneObject& marker = owner().child(i);
        pos.push_back(marker.position());
        marker.destroy();
    }
    Sort();
    collectRing(owner(), 0, dir_1);
    collectRing(owner(), 1, dir_2);
}

void Stone::Sort() {
    const glm::vec3 at = owner().position();
    float floor = at.y;
    if (owner().childCount() > 0 && owner().child(0).childCount() > 0)
        floor = owner().child(0).child(0).position().y;
    const glm::vec3 reference(at.x, floor, at.z);

    std::vector<std::pair<float, glm::vec3>> slots;
    slots.reserve(pos.size());
    for (const glm::vec3& p : pos) {
        const glm::vec3 d = p - reference;
        slots.emplace_back(glm::dot(d, d), p);
    }
    // Stable sorts: equal distances keep the markers' child order, equal heights the distance order.
    std::stable_sort(slots.begin(), slots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(slots.begin(), slots.end(),
                     [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
    pos.clear();
    for (const auto& s : slots) pos.push_back(s.second);
}

void Stone::onFirstFrame() {
    if (haveEnemy)
        Create(isADC ? NameCode::enemy_adc : NameCode::enemy, enemyCount);
    else if (haveGray)
        Create(NameCode::gray, grayCount);
}

void Stone::onFrame() {
    LookCharacter();
}

void Stone::Create(const std::string& name, int count) {
    for (int i = 0; i < count && static_cast<std::size_t>(i) < pos.size(); ++i) {
        sl::SceneObject& obj = LPoolManager::Get(name).AvailableObject();
        obj.setParent(&owner());
        obj.setPosition(pos[static_cast<std::size_t>(i)]);
        if (crowd) obj.lookAt(crowd->owner().position());
        obj.setOwnActive(true);
        if (name == NameCode::enemy_adc)
            if (auto* archer = obj.find<Enemy_Adc>()) archer->radiu = findRadius;
        if (haveEnemy) {
            if (auto* body = bodyOf(obj)) body->setLocks(kLockAll);
            enemy.emplace_back(&obj);
        }
        if (haveGray) {
            obj.setTag(NameCode::Gray);
            if (auto* c = obj.find<Character>()) {
                c->parent = crowd;
                c->onAttack = false;
                c->isGray = true;
            }
            // Every character has a material of its own, shared by its body parts: the recruit
            // turns grey alone, and later blue alone.
            if (obj.childCount() > 0)
                if (auto* look = obj.child(0).find<sl::MeshRenderer>())
                    look->setColor({0.75f, 0.75f, 0.75f, 1.0f});
            if (auto* body = bodyOf(obj)) {
                body->setKinematic(false);
                body->setAffectedByGravity(false);
                body->setLocks(kLockStanding);
            }
            gray.emplace_back(&obj);
        }
    }
}

void Stone::LookCharacter() {
    if (!crowd || enemy.empty()) return;
    const glm::vec3 root = crowd->owner().position();

    // Archers only: the height-sorted crowd hands out targets from the top down.
    targets_.clear();
    if (isADC) {
        for (const auto& member : crowd->People)
            if (member && member->ownActive()) targets_.push_back(member.get());
        std::stable_sort(targets_.begin(), targets_.end(),
                         [](const sl::SceneObject* a, const sl::SceneObject* b) {
                             return a->position().z < b->position().z;
                         });
        std::stable_sort(targets_.begin(), targets_.end(),
                         [](const sl::SceneObject* a, const sl::SceneObject* b) {
                             return a->position().y < b->position().y;
                         });
    }
    const int n = static_cast<int>(targets_.size());
    int k = n - 1;
    for (const auto& e : enemy) {
        if (!e) continue;
        if (isADC && n > 0) {
            if (k < 0) k = n - 1;
            if (auto* archer = e->find<Enemy_Adc>())
                archer->target = targets_[static_cast<std::size_t>(k)]->position();
            k -= 1;
        }
        // Up close an enemy keeps its facing, so it does not spin as members reach it.
        if (glm::distance(root, e->position()) > 2.0f) e->lookAt(root);
    }
}

void Stone::InitCreate(const std::string& name) {
    Pool& pool = LPoolManager::Get(name);
    for (int n = 0; n < enemyCount; ++n) {
        sl::SceneObject& obj = pool.AvailableObject();
        obj.setParent(&owner());
        auto* e = obj.find<Enemy>();
        if (e) e->timing = 1;
        if (index == 6) {
            layer += 1;
            index = 0;
        }
        obj.setLocalPosition(ringMarker(dir_1, dir_2, layer, index));
        obj.setOwnActive(true);
        index += 1;
        enemy.emplace_back(&obj);
    }
    // A one-second pull towards the stone lets the stacked enemies settle apart.
    for (const auto& queued : pool.queue)
        if (queued)
            if (auto* e = queued->find<Enemy>()) {
                e->timing = 1;
                e->force = 5;
            }
}

void Stone::Arrange(int count, std::vector<sl::Ref<sl::SceneObject>> list) {
    sl::Ref<Stone> self(this);
    startRoutine(ExtendTools::DelayToInvoke(
        [self, count, list = std::move(list)] {
            if (self) self->arrangeNow(count, list);
        },
        2.0f));
}

void Stone::arrangeNow(int count, const std::vector<sl::Ref<sl::SceneObject>>& list) {
    std::vector<sl::Ref<sl::SceneObject>> fallen;
    // `count` may exceed the list after the halvings; only the listed entries exist.
    const int listed = std::min(count, static_cast<int>(list.size()));
    if (tier == 1) {
        for (int i = 0; i < listed; ++i) {
            const auto& entry = list[static_cast<std::size_t>(i)];
            if (!entry) continue;
            auto* e = entry->find<Enemy>();
            if (e && e->Shoot()) {
                entry->setOwnActive(false);
                fallen.push_back(entry);
            }
        }
        std::erase_if(enemy, [&fallen](const sl::Ref<sl::SceneObject>& e) {
            return std::find(fallen.begin(), fallen.end(), e) != fallen.end();
        });
        if (fallen.empty()) return;
    } else {
        for (int i = 0; i < listed; ++i) {
            const auto& entry = list[static_cast<std::size_t>(i)];
            if (!entry) continue;
            entry->setOwnActive(true);
            enemy.push_back(entry);
        }
        index = 0;
        const glm::vec3 rise(0.0f, height * static_cast<float>(tier - 1), 0.0f);
        for (const auto& entry : list) {
            if (!entry || !entry->ownActive()) continue;
            if (index == 6) {
                layer += 1;
                index = 0;
            }
            entry->setLocalPosition(ringMarker(dir_1, dir_2, layer, index) + rise);
            index += 1;
            if (auto* e = entry->find<Enemy>()) {
                e->timing = 2;
                e->force = 10;
            }
        }
        for (const auto& entry : list)
            if (entry && !entry->ownActive()) fallen.push_back(entry);
    }
    tier += 1;
    if (tier == 2) {
        Arrange(static_cast<int>(list.size()) / 2, std::move(fallen));
    } else if (tier == 3) {
        Arrange(count / 2, std::move(fallen));
    } else {
        for (std::size_t i = 0; i < owner().childCount(); ++i)
            if (!owner().child(i).ownActive()) owner().child(i).destroy();
    }
}
