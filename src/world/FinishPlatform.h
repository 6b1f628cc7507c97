// The finish platform: the crowd's landing slots, the defenders' slots, the defenders themselves,
// their run to the meeting point, and the win once an enemy crowd is gone.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "world/BossType.h"

namespace sl {

// What the level file says about the finish's defenders.
struct FinishTuning {
    BossType defenders = BossType::Monster;
    // The members of an enemy crowd, at most one per defender slot.
    int enemyCount = 0;
    // The monster boss's hit points.
    float bossHp = 10;
};

class FinishPlatform : public Component {
  public:
    explicit FinishPlatform(const FinishTuning& tuning = {}) : tuning_(tuning) {}

    const FinishTuning& tuning() const { return tuning_; }
    // The finish's layout, handed over by the level builder before creation: the point the
    // crowd's landing slots are ordered around; the defenders' anchor, whose children 0 and 1 hold
    // the two rings and whose later children mark the defender slots; and the crowd root, whose
    // PlayerCrowd the finish watches.
    void lay(Ref<SceneObject> placesCentre, Ref<SceneObject> defendersAnchor, Ref<SceneObject> crowdRoot);
    const Ref<SceneObject>& defendersAnchor() const { return defendersAnchor_; }
    const Ref<SceneObject>& crowdRoot() const { return crowdRoot_; }

    // The crowd's landing slots, world positions, nearest the places' centre first.
    const std::vector<glm::vec3>& landingSlots() const { return landingSlots_; }
    // The defenders' slots, world positions, nearest the anchor first.
    const std::vector<glm::vec3>& defenderSlots() const { return defenderSlots_; }
    // The members of an enemy crowd, in slot order; beaten ones stay listed, inactive.
    const std::vector<Ref<SceneObject>>& enemyCrowd() const { return enemyCrowd_; }
    // The monster boss, once placed on the first frame.
    const Ref<SceneObject>& boss() const { return boss_; }
    // The two rings of six markers around the anchor.
    const std::vector<Ref<SceneObject>>& innerRing() const { return innerRing_; }
    const std::vector<Ref<SceneObject>>& outerRing() const { return outerRing_; }
    // This finish has declared the level won.
    bool hasDeclaredWin() const { return winDeclared_; }

    // The landing place of the crowd member at `memberIndex`: the landing slots first, then, for a
    // crowd larger than the finish's places, spots on rings around them (around the places'
    // centre, beyond the farthest place, a body width apart, clear of the defenders' anchor), so
    // nobody lands inside anybody else. A finish without places lands everyone on its child 0.
    // Deterministic: the same index always gets the same point.
    glm::vec3 placeFor(int memberIndex) const;
    // The defenders run to the meeting point (child 2): the boss itself, or the enemy crowd after
    // its moving anchor. A later run replaces an earlier one.
    void sendDefendersToMeet();
    // An enemy crowd with no active member left.
    bool enemyCrowdBeaten() const;
    // The defenders cheer: the crowd is gone.
    void defendersWin();
    // Seconds without a fight, once both sides have run at each other, before the level is lost.
    static constexpr float kStalemateSeconds = 6.0f;
    // How long the enemy crowd lies beaten before the win is declared, and how often it is checked
    // again while no member is left to win it. A beat, so the last defender is seen to fall; a whole
    // second, with the level-complete panel's own wait after it, left the crowd standing about.
    static constexpr float kWinCheckSeconds = 0.4f;

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    // Orders `list` by distance from `centre`, nearest first; equal distances keep their order.
    static void sortByDistance(std::vector<glm::vec3>& list, const glm::vec3& centre);
    // Places the defenders: the monster on the anchor, or the enemy crowd on its slots.
    void placeDefenders();

    const FinishTuning tuning_;
    Ref<SceneObject> placesCentre_;
    Ref<SceneObject> defendersAnchor_;
    Ref<SceneObject> crowdRoot_;
    std::vector<glm::vec3> landingSlots_;
    std::vector<glm::vec3> defenderSlots_;
    std::vector<Ref<SceneObject>> enemyCrowd_;
    Ref<SceneObject> boss_;
    std::vector<Ref<SceneObject>> innerRing_;
    std::vector<Ref<SceneObject>> outerRing_;
    bool winDeclared_ = false;
    // Seconds since the last win check, while the enemy crowd is beaten.
    float sinceWinCheck_ = 0;

    // The places beyond the landing slots, worked out as far as a member has asked.
    mutable std::vector<glm::vec3> extraPlaces_;
    mutable int extraSpotsTried_ = 0;
    glm::vec3 overflowCentre_{0.0f};
    float placesRadius_ = 0;
    float anchorClearance_ = 0;
    // The defenders' current run to the meeting point (the boss's move or the anchor's).
    Tween run_;
    // Ends a fight that can no longer happen: nothing on either side has changed for a while.
    void watchForStalemate();
    bool runStarted_ = false;
    float stillFor_ = 0;
    struct FightCount {
        int crowd = -1, defenders = -1;
        float bossHp = 0;
        bool operator==(const FightCount&) const = default;
    };
    FightCount lastCount_;
    FightCount fightCount() const;
};

}  // namespace sl
