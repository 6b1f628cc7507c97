#include "world/Stone.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

#include "framework/NameCode.h"
#include "framework/PoolManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "world/Archer.h"
#include "world/FormationRings.h"
#include "world/PlayerCrowd.h"
#include "world/RecruitMark.h"

namespace sl {

void Stone::onCreate() {
    enemies_.clear();
    recruits_.clear();
    landingSlots_.clear();
    // Slot markers only say where the slots are; destruction waits for the end of the frame, so the
    // child count holds during the walk.
    for (std::size_t i = 2; i < owner().childCount(); ++i) {
        SceneObject& marker = owner().child(i);
        landingSlots_.push_back(marker.position());
        marker.destroy();
    }
    orderLandingSlots();
    if (owner().childCount() > 0) collectRingMarkers(owner().child(0), innerRing_);
    if (owner().childCount() > 1) collectRingMarkers(owner().child(1), outerRing_);
}

void Stone::orderLandingSlots() {
    const glm::vec3 at = owner().position();
    float floor = at.y;
    if (owner().childCount() > 0 && owner().child(0).childCount() > 0)
        floor = owner().child(0).child(0).position().y;
    const glm::vec3 reference(at.x, floor, at.z);

    std::vector<std::pair<float, glm::vec3>> slots;
    slots.reserve(landingSlots_.size());
    for (const glm::vec3& p : landingSlots_) {
        const glm::vec3 d = p - reference;
        slots.emplace_back(glm::dot(d, d), p);
    }
    // Stable sorts: equal distances keep the markers' child order, equal heights the distance order.
    std::stable_sort(slots.begin(), slots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(slots.begin(), slots.end(),
                     [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
    landingSlots_.clear();
    for (const auto& s : slots) landingSlots_.push_back(s.second);
}

void Stone::onFirstFrame() {
    if (tuning_.hasEnemies)
        placeOccupants(tuning_.hasArchers ? NameCode::archer : NameCode::enemy, tuning_.enemyCount);
    else if (tuning_.hasRecruits)
        placeOccupants(NameCode::gray, tuning_.recruitCount);
}

void Stone::onFrame() {
    faceTheCrowd();
}

void Stone::placeOccupants(const std::string& name, int count) {
    for (int i = 0; i < count && static_cast<std::size_t>(i) < landingSlots_.size(); ++i) {
        SceneObject& obj = PoolManager::get(name).availableObject();
        obj.setParent(&owner());
        obj.setPosition(landingSlots_[static_cast<std::size_t>(i)]);
        if (crowd_) obj.lookAt(crowd_->owner().position());
        obj.setOwnActive(true);
        if (name == NameCode::archer)
            if (auto* archer = obj.find<Archer>()) archer->radius = tuning_.archerRange;
        if (tuning_.hasEnemies) {
            if (auto* body = bodyOf(obj)) body->setLocks(RigidBody::kFreezeAll);
            enemies_.emplace_back(&obj);
        }
        if (tuning_.hasRecruits) {
            // The recruit starts afresh, whatever its pooled object's last use left, then turns grey.
            if (auto* c = obj.find<PlayerCrowdMember>()) c->enlistAsRecruit(crowd_.get());
            obj.setTag(NameCode::Gray);
            // Every character has a material of its own, shared by its body parts: the recruit
            // turns grey alone, and later blue alone.
            if (obj.childCount() > 0)
                if (auto* look = obj.child(0).find<MeshRenderer>())
                    look->setColor({0.75f, 0.75f, 0.75f, 1.0f});
            showRecruitMark(obj, true);
            if (auto* body = bodyOf(obj)) {
                body->setKinematic(false);
                body->setAffectedByGravity(false);
                body->setLocks(kStandingLocks);
            }
            recruits_.emplace_back(&obj);
        }
    }
}

void Stone::faceTheCrowd() {
    if (!crowd_ || enemies_.empty()) return;
    const glm::vec3 root = crowd_->owner().position();

    // Archers only: the height-sorted crowd hands out targets from the top down.
    targets_.clear();
    if (tuning_.hasArchers) {
        for (const auto& member : crowd_->members)
            if (member && member->ownActive()) targets_.push_back(member.get());
        std::stable_sort(targets_.begin(), targets_.end(), [](const SceneObject* a, const SceneObject* b) {
            return a->position().z < b->position().z;
        });
        std::stable_sort(targets_.begin(), targets_.end(), [](const SceneObject* a, const SceneObject* b) {
            return a->position().y < b->position().y;
        });
    }
    const int n = static_cast<int>(targets_.size());
    int k = n - 1;
    for (const auto& e : enemies_) {
        if (!e) continue;
        if (tuning_.hasArchers && n > 0) {
            if (k < 0) k = n - 1;
            if (auto* archer = e->find<Archer>())
                archer->target = targets_[static_cast<std::size_t>(k)]->position();
            k -= 1;
        }
        // Up close an enemy keeps its facing, so it does not spin as members reach it.
        if (glm::distance(root, e->position()) > 2.0f) e->lookAt(root);
    }
}

}  // namespace sl
