// Holds the state of the level being played and turns a decided outcome into the "Win" or "Fail"
// event, once per outcome, followed by the level-complete or the restart panel.
#pragma once

#include "flow/GameState.h"
#include "framework/RegisteredManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/VirtualCamera.h"

namespace sl {

// The game state as a field that other code assigns and compares. A start button's show animation
// may end after the level has already started: that late Ready must not take a level out of play,
// or the crowd would never aim again.
class GameStateField {
  public:
    GameStateField& operator=(GameState state) {
        if (!(state == GameState::Ready && value_ == GameState::Gaming)) value_ = state;
        return *this;
    }
    operator GameState() const { return value_; }

  private:
    GameState value_ = GameState::None;
};

class GameManager : public RegisteredManager {
  public:
    Ref<VirtualCamera> followCamera;
    GameStateField gameState;
    bool end = false;
    Ref<ParticleEffect> winEffectLeft;
    Ref<ParticleEffect> winEffectRight;
    // How far in front of the main camera the win celebration plays, in world units: the effects
    // stand at the bottom corners of the screen at this depth, so they are in view at any finish,
    // however far along the level it lies.
    float celebrationDepth = 6.0f;

    // The bottom-left (`side` 0) or bottom-right (`side` 1) corner of the screen at the
    // celebration depth, in world space.
    glm::vec3 bottomCorner(float side) const;

    // Points the follow camera at the crowd of the current level and re-arms outcome reporting.
    void init();
    void sendMessage();
    void gameStart();
    void levelWin();
    void levelFailed();

    Routine levelWinRoutine();
    Routine levelFailedRoutine();

  protected:
    void onCreate() override;
    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sl
