#include "flow/GameManager.h"

#include "flow/LevelManager.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/FuncManager.h"
#include "framework/LPoolManager.h"
#include "framework/NameCode.h"
#include "framework/SearchUtils.h"
#include "framework/UIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

void GameManager::onCreate() {
    end = true;
}

void GameManager::onActivate() {
    auto& events = FuncManager::GetManager<EventCenter>();
    events.AddEventListener(EventCode::Win, this, &GameManager::LevelWin);
    events.AddEventListener(EventCode::Fail, this, &GameManager::LevelFiled);
    events.AddEventListener(EventCode::GameStart, this, &GameManager::GameStart);
}

void GameManager::onFirstFrame() {
    Init();
}

void GameManager::onFrame() {
    if (end) SendMessage();
}

void GameManager::Init() {
    auto& levels = FuncManager::GetManager<LevelManager>();
    if (cinema_First && levels.CurrentLevel()) {
        // The crowd controller's third child is the marker the camera follows.
        if (sl::Component* crowd = levels.CurrentLevel()->findBelowByClassName("CrowdCtrl"))
            if (crowd->owner().childCount() > 2) cinema_First->follow = &crowd->owner().child(2);
    }
    end = true;
}

void GameManager::SendMessage() {
    auto& events = FuncManager::GetManager<EventCenter>();
    if (gameState == GameState::Fail)
        events.EventTrigger(EventCode::Fail);
    else if (gameState == GameState::Win)
        events.EventTrigger(EventCode::Win);
}

void GameManager::GameStart() {
    gameState = GameState::Gaming;
}

void GameManager::LevelWin() {
    startRoutine(IE_LevelWin());
}

void GameManager::LevelFiled() {
    startRoutine(IE_LevelFailed());
}

sl::Routine GameManager::IE_LevelWin() {
    end = false;
    if (particle_1) particle_1->play();
    if (particle_2) particle_2->play();
    co_await sl::seconds(1.5);
    // Two rainbows burst from the bottom corners of the screen.
    if (const sl::Camera* camera = sl::Camera::main(scene())) {
        const glm::vec3 left = camera->viewportToWorldPoint({0, 0, 0});
        const glm::vec3 right = camera->viewportToWorldPoint({1, 0, 0});
        auto& a = LPoolManager::Release(NameCode::PoolRainBowParticle, {left.x, left.y, 0},
                                        sl::quatFromEuler({-60, 90, 0}));
        auto& b = LPoolManager::Release(NameCode::PoolRainBowParticle, {right.x, right.y, 0},
                                        sl::quatFromEuler({-120, 90, 0}));
        for (sl::SceneObject* effect : {&a, &b})
            startRoutine(SearchUtils::DelayHide(effect->findBelow<sl::ParticleEffect>(true)));
    }
    gameState = GameState::None;
    UIManager::GetPanelNamed("NextLevelPanel").Show();
}

sl::Routine GameManager::IE_LevelFailed() {
    end = false;
    co_await sl::seconds(1.0);
    gameState = GameState::None;
    UIManager::GetPanelNamed("RestartPanel").Show();
}
