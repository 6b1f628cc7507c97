#include "flow/GameManager.h"

#include "flow/CameraSubject.h"
#include "flow/LevelManager.h"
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
    startRoutine(levelWinRoutine());
}

void GameManager::levelFailed() {
    startRoutine(levelFailedRoutine());
}

Routine GameManager::levelWinRoutine() {
    end = false;
    if (winEffectLeft) winEffectLeft->play();
    if (winEffectRight) winEffectRight->play();
    co_await seconds(1.5);
    // Two rainbows burst from the bottom corners of the screen.
    if (const Camera* camera = Camera::main(scene())) {
        const glm::vec3 left = camera->viewportToWorldPoint({0, 0, 0});
        const glm::vec3 right = camera->viewportToWorldPoint({1, 0, 0});
        auto& a = PoolManager::release(NameCode::PoolRainBowParticle, {left.x, left.y, 0},
                                       quatFromEuler({-60, 90, 0}));
        auto& b = PoolManager::release(NameCode::PoolRainBowParticle, {right.x, right.y, 0},
                                       quatFromEuler({-120, 90, 0}));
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
