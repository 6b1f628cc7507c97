/*
 * Carries a level from start to result panel. The GameStart event opens play, and during play the
 * first accepted call to decide fixes the outcome and its reason. A later onFrame turns that
 * decision into one Win or Fail event, which comes back to this class as a listener and starts the
 * matching routine. The routine waits, returns the state to None and shows the panel. The decision
 * itself stays readable until init clears it for the next level.
 */
#include "flow/GameManager.h"

#include <tuple>

#include "flow/CameraSubject.h"
#include "flow/LevelManager.h"
#include "framework/AudioManager.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/LevelFailedPanel.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/PayoutPanel.h"
#include "framework/PoolManager.h"
#include "framework/SearchUtils.h"
#include "framework/UIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace sl {

void GameManager::onActivate() {
    auto& events = ManagerRegistry::getManager<EventCenter>();
    events.addEventListener(EventCode::Win, this, &GameManager::levelWin);
    events.addEventListener(EventCode::Fail, this, &GameManager::levelFailed);
    events.addEventListener(EventCode::GameStart, this, &GameManager::gameStart);
}

void GameManager::onFirstFrame() {
    init();
}

void GameManager::onFrame() {
    if (decision_ && !reported_) report();
}

void GameManager::init() {
    auto& levels = ManagerRegistry::getManager<LevelManager>();
    // With no level, crowd or marker the camera keeps whatever it followed before.
    if (followCamera && levels.currentLevel()) {
        if (CameraSubject* crowd = levels.currentLevel()->findBelow<CameraSubject>())
            if (SceneObject* marker = crowd->cameraMarker()) followCamera->follow = marker;
    }
    // Until this reset decide refuses every outcome, even after gameStart has set Gaming again.
    decision_.reset();
    reported_ = false;
}

// The first caller wins: if Win is accepted and Fail is asked for in the same frame, the second
// call returns false and changes nothing. Callers use the result to run their own ending once. No
// event is sent from here, so listeners don't run in the middle of the caller's update.
bool GameManager::decide(Outcome outcome, OutcomeReason reason) {
    if (state_ != GameState::Gaming || decision_) return false;
    state_ = outcome == Outcome::Win ? GameState::Win : GameState::Fail;
    decision_ = Decision{outcome, reason};
    return true;
}

std::optional<OutcomeReason> GameManager::decidedReason() const {
    if (!decision_) return std::nullopt;
    return decision_->reason;
}

void GameManager::markReady() {
    // Acts only from None, so a running or just decided level can't be set back to Ready.
    if (state_ == GameState::None) state_ = GameState::Ready;
}

void GameManager::report() {
    // Set before the event goes out, so a listener that calls init keeps its cleared flag.
    reported_ = true;
    ManagerRegistry::getManager<EventCenter>().eventTrigger(
        decision_->outcome == Outcome::Win ? EventCode::Win : EventCode::Fail);
}

void GameManager::gameStart() {
    state_ = GameState::Gaming;
}

void GameManager::levelWin() {
    AudioManager::effect(BuiltInClip::Win);
    startRoutine(levelWinRoutine());
}

void GameManager::levelFailed() {
    AudioManager::effect(BuiltInClip::Lose);
    startRoutine(levelFailedRoutine());
}

// A side of 0 is the left edge and 1 the right; without a main camera the result is the world
// origin.
glm::vec3 GameManager::bottomCorner(float side) const {
    const Camera* camera = Camera::main(scene());
    if (!camera) return glm::vec3(0.0f);
    return camera->viewportToWorldPoint({side, 0, celebrationDepth});
}

namespace {

// Both corners shoot up and towards the middle of the screen.
const glm::vec3 kLeftCornerTurn{-60, 90, 0};
const glm::vec3 kRightCornerTurn{-120, 90, 0};

}  // namespace

Routine GameManager::levelWinRoutine() {
    // The win effects play in the bottom corners of the screen, wherever the finish is.
    const bool haveCamera = Camera::main(scene()) != nullptr;
    for (auto [effect, side, turn] : {std::tuple{winEffectLeft.get(), 0.0f, kLeftCornerTurn},
                                      std::tuple{winEffectRight.get(), 1.0f, kRightCornerTurn}}) {
        if (!effect) continue;
        // Without a camera the effects still play, at the place and angle they already have.
        if (haveCamera) {
            effect->owner().setPosition(bottomCorner(side));
            effect->owner().setRotation(quatFromEuler(turn));
        }
        effect->play();
    }
    co_await seconds(1.5);
    // Two rainbows burst from the bottom corners of the screen. They stand in front of the camera,
    // where the player can see them: at the camera's own place they would be behind it.
    if (Camera::main(scene())) {
        auto& a = PoolManager::release(NameCode::PoolRainBowParticle, bottomCorner(0),
                                       quatFromEuler(kLeftCornerTurn));
        auto& b = PoolManager::release(NameCode::PoolRainBowParticle, bottomCorner(1),
                                       quatFromEuler(kRightCornerTurn));
        for (SceneObject* effect : {&a, &b})
            startRoutine(SearchUtils::delayHide(effect->findBelow<ParticleEffect>(true)));
    }
    // markReady needs None, so the state is released before the panel shows.
    state_ = GameState::None;
    UIManager::panelFor<PayoutPanel>().show();
}

Routine GameManager::levelFailedRoutine() {
    co_await seconds(1.0);
    state_ = GameState::None;
    UIManager::panelFor<LevelFailedPanel>().show();
}

}  // namespace sl
