// The finish platform: the crowd's landing slots, the defenders' slots, the defenders themselves,
// their run to the meeting point, and the win once an enemy crowd is gone.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "world/BossType.h"

namespace sl {

class FinishPlatform : public Component {
  public:
    Ref<SceneObject> centre;
    Ref<SceneObject> bossPos;
    BossType bossType = BossType::Monster;
    int bossCount = 0;
    float bossHp = 10;
    // The crowd root; the player's crowd is the PlayerCrowd on it.
    Ref<SceneObject> crowd;
    std::vector<glm::vec3> pos;
    std::vector<glm::vec3> BossPos;
    std::vector<Ref<SceneObject>> enemy;
    Ref<SceneObject> boss;
    int layer = 0;
    int index = 0;
    std::vector<Ref<SceneObject>> innerRing;
    std::vector<Ref<SceneObject>> outerRing;
    bool send = true;
    float time = 0;

    static void sort(std::vector<glm::vec3>& list, const glm::vec3& centre);
    // The landing place of the crowd member at `memberIndex`: `pos` first, then, for a crowd larger
    // than the finish's places, spots on rings around them (around `centre`, beyond the farthest
    // place, a body width apart, clear of the defenders' anchor), so nobody lands inside anybody
    // else. A finish without places lands everyone on its child 0. Deterministic: the same index
    // always gets the same point.
    glm::vec3 placeFor(int memberIndex) const;
    void createBoss();
    void move();
    bool isBossDie() const;
    // The defenders cheer: the crowd is gone.
    void defendersWin();
    // Seconds without a fight, once both sides have run at each other, before the level is lost.
    static constexpr float kStalemateSeconds = 6.0f;
    void initCreate(const std::string& name);

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    // The places beyond `pos`, worked out as far as a member has asked.
    mutable std::vector<glm::vec3> extraPlaces_;
    mutable int extraSpotsTried_ = 0;
    glm::vec3 placesCentre_{0.0f};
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
