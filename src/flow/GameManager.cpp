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

void GameManager::onCreate() {
    end = true;
}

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
    if (end) sendMessage();
}

void GameManager::init() {
    auto& levels = ManagerRegistry::getManager<LevelManager>();
    if (followCamera && levels.currentLevel()) {
        if (CameraSubject* crowd = levels.currentLevel()->findBelow<CameraSubject>())
            if (SceneObject* marker = crowd->cameraMarker()) followCamera->follow = marker;
    }
    end = true;
}

void GameManager::sendMessage() {
    auto& events = ManagerRegistry::getManager<EventCenter>();
    if (gameState == GameState::Fail)
        events.eventTrigger(EventCode::Fail);
    else if (gameState == GameState::Win)
        events.eventTrigger(EventCode::Win);
}

void GameManager::gameStart() {
    gameState = GameState::Gaming;
}

void GameManager::levelWin() {
    AudioManager::effect(BuiltInClip::Win);
    startRoutine(levelWinRoutine());
}

void GameManager::levelFailed() {
    AudioManager::effect(BuiltInClip::Lose);
    startRoutine(levelFailedRoutine());
}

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
    end = false;
    // The win effects play in the bottom corners of the screen, wherever the finish is.
    const bool haveCamera = Camera::main(scene()) != nullptr;
    for (auto [effect, side, turn] : {std::tuple{winEffectLeft.get(), 0.0f, kLeftCornerTurn},
                                      std::tuple{winEffectRight.get(), 1.0f, kRightCornerTurn}}) {
        if (!effect) continue;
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
    gameState = GameState::None;
    UIManager::panelFor<PayoutPanel>().show();
}

Routine GameManager::levelFailedRoutine() {
    end = false;
    co_await seconds(1.0);
    gameState = GameState::None;
    UIManager::panelFor<LevelFailedPanel>().show();
}

}  // namespace sl
