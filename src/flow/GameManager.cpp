#include "flow/GameManager.h"

#include "flow/LevelManager.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/FuncManager.h"
#include "framework/UIManager.h"
#include "platform/core/SceneObject.h"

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
    gameState = GameState::None;
    UIManager::GetPanelNamed("NextLevelPanel").Show();
}

sl::Routine GameManager::IE_LevelFailed() {
    end = false;
    co_await sl::seconds(1.0);
    gameState = GameState::None;
    UIManager::GetPanelNamed("RestartPanel").Show();
}
