#include "flow/LevelManager.h"

#include <stdexcept>

#include "flow/GameManager.h"
#include "framework/DataStore.h"
#include "framework/FuncManager.h"
#include "framework/NameCode.h"
#include "framework/StartButtons.h"
#include "framework/UIManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"

void LevelManager::onCreate() {
    levelParent = &scene().createObject("LevelParent");
    levelNum = isUsePre ? DataStore::GetInt(NameCode::LevelNum, 1) : 1;
    LoadLevel();
}

std::string LevelManager::LevelLabel(int levelNum) {
    return (levelNum < 10 ? "Level 0" : "Level ") + std::to_string(levelNum);
}

sl::SceneObject& LevelManager::Create(const sl::Template& level) {
    // The instance carries the template's name: a restart finds its template by it.
    sl::SceneObject& instance = scene().instantiate(level, levelParent.get());
    currentLevel = &instance;
    if (levelObserver) levelObserver(levelNum, instance.name());
    return instance;
}

void LevelManager::LoadLevel() {
    if (levels.empty()) throw std::logic_error("LevelManager: no level templates");
    const int n = static_cast<int>(levels.size());
    int index;
    if (levelNum <= n)
        index = levelNum - 1;
    else
        // The last template is the finale: never drawn again past the end.
        index = n == 1 ? 0 : scene().random().range(0, n - 2);
    Create(levels.at(static_cast<std::size_t>(index < 0 ? 0 : index)));
    if (levelNumText) levelNumText->setText(LevelLabel(levelNum));
}

void LevelManager::AfterChange() {
    FuncManager::GetManager<GameManager>().Init();
    if (auto* start = dynamic_cast<StartButtons*>(&UIManager::GetPanelNamed("StartPanel")))
        start->ShowAllBtn();
}

void LevelManager::ReStartLevel() {
    VibratorManager::Trigger(1);
    UIManager::GetPanelNamed("RestartPanel").Hide();
    UIManager::Instance()->ShowSetBtn();
    std::size_t index = 0;
    const std::string name = currentLevel ? currentLevel->name() : std::string();
    while (index < levels.size() && levels[index].name != name) ++index;
    if (index == levels.size()) throw std::out_of_range("no level template named '" + name + "'");
    // The old instance stays, inactive, under the holder.
    currentLevel->setOwnActive(false);
    Create(levels[index]);
    AfterChange();
}

void LevelManager::NextLevel() {
    VibratorManager::Trigger(1);
    UIManager::GetPanelNamed("NextLevelPanel").Hide();
    UIManager::Instance()->ShowSetBtn();
    ++levelNum;
    // The instances restarts left behind go too: nothing uses them again, and a long session of
    // lost levels would otherwise pile them up.
    for (std::size_t i = 0; levelParent && i < levelParent->childCount(); ++i)
        levelParent->child(i).destroy();
    DataStore::SetInt(NameCode::LevelNum, levelNum);
    LoadLevel();
    AfterChange();
}
