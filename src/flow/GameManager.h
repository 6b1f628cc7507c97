// Holds the state of the level being played and is the one place where its outcome is decided:
// the first decision of a level becomes the "Win" or "Fail" event, once, at the next frame,
// followed by the level-complete or the restart panel.
#pragma once

#include <optional>

#include "flow/GameState.h"
#include "flow/Outcome.h"
#include "framework/RegisteredManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/VirtualCamera.h"

namespace sl {

class GameManager : public RegisteredManager {
  public:
    Ref<VirtualCamera> followCamera;
    Ref<ParticleEffect> winEffectLeft;
    Ref<ParticleEffect> winEffectRight;
    // How far in front of the main camera the win celebration plays, in world units: the effects
    // stand at the bottom corners of the screen at this depth, so they are in view at any finish,
    // however far along the level it lies.
    float celebrationDepth = 6.0f;

    // The bottom-left (`side` 0) or bottom-right (`side` 1) corner of the screen at the
    // celebration depth, in world space.
    glm::vec3 bottomCorner(float side) const;

    GameState state() const { return state_; }
    bool isGaming() const { return state_ == GameState::Gaming; }

    // Ends the level being played with `outcome`, for `reason`. Only the first decision of a level
    // counts, and only while it is being played: a crowd that won is not lost by a member that
    // drowns afterwards, nor a lost level won by a boss that falls a moment later. True when this
    // call decided it.
    bool decide(Outcome outcome, OutcomeReason reason);
    // Why the level ended, once it is decided (until the next level starts).
    std::optional<OutcomeReason> decidedReason() const;
    // A start button finished growing in: a level waiting for the player is ready. A button that
    // ends its animation after the level has started leaves it in play, or the crowd would never
    // aim again.
    void markReady();

    // Points the follow camera at the crowd of the current level and forgets the last level's
    // outcome, so the next one can be decided.
    void init();
    void gameStart();
    void levelWin();
    void levelFailed();

    Routine levelWinRoutine();
    Routine levelFailedRoutine();

  protected:
    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    // Triggers the decided outcome's event.
    void report();

    struct Decision {
        Outcome outcome;
        OutcomeReason reason;
    };
    GameState state_ = GameState::None;
    std::optional<Decision> decision_;
    bool reported_ = false;
};

}  // namespace sl
