// A stone platform in the water: its ordered landing slots, its two rings of markers, and the
// enemies, archers or grey recruits it places on its first slots.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class PlayerCrowd;

// What the level file says about a stone: who stands on it. Enemies and recruits never share one.
struct StoneTuning {
    bool hasEnemies = false;
    // Its enemies are archers rather than melee enemies.
    bool hasArchers = false;
    int enemyCount = 0;
    // How far from the stone each of its archers sees the crowd.
    float archerRange = 6;
    // Grey recruits wait on it, to join the crowd that touches them.
    bool hasRecruits = false;
    int recruitCount = 0;
};

class Stone : public Component {
  public:
    explicit Stone(const StoneTuning& tuning = {}) : tuning_(tuning) {}

    const StoneTuning& tuning() const { return tuning_; }
    // The crowd its enemies face and shoot at and its recruits join.
    void faceCrowd(Ref<PlayerCrowd> crowd) { crowd_ = std::move(crowd); }
    const Ref<PlayerCrowd>& crowd() const { return crowd_; }

    // The landing slots, world positions in landing order: lowest first, then nearest the middle.
    // The occupants stand on the first ones.
    const std::vector<glm::vec3>& landingSlots() const { return landingSlots_; }
    // The enemies placed on the stone, in slot order; dead ones stay listed, inactive.
    const std::vector<Ref<SceneObject>>& enemies() const { return enemies_; }
    // The grey recruits placed on the stone, in slot order; converted ones stay listed.
    const std::vector<Ref<SceneObject>>& recruits() const { return recruits_; }
    // The two rings of six markers around the stone; members with no slot fall off above the
    // first.
    const std::vector<Ref<SceneObject>>& innerRing() const { return innerRing_; }
    const std::vector<Ref<SceneObject>>& outerRing() const { return outerRing_; }

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    // Orders the landing slots: by height, then by distance from the point above the middle,
    // then by marker order.
    void orderLandingSlots();
    // Places up to `count` objects from the pool `name` on the first slots.
    void placeOccupants(const std::string& name, int count);
    // Turns the enemies to the crowd and hands each archer the member it shoots at.
    void faceTheCrowd();

    const StoneTuning tuning_;
    Ref<PlayerCrowd> crowd_;
    std::vector<glm::vec3> landingSlots_;
    std::vector<Ref<SceneObject>> enemies_;
    std::vector<Ref<SceneObject>> recruits_;
    std::vector<Ref<SceneObject>> innerRing_;
    std::vector<Ref<SceneObject>> outerRing_;
    // The crowd's active members in target order, kept between frames so the sort allocates nothing.
    std::vector<SceneObject*> targets_;
};

}  // namespace sl
