// Decides which level is played, creates it from the list of level templates, restarts it after a
// loss, advances after a win, and keeps the level number in the save file and on screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/BaseFuncManager.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/TextElement.h"

class LevelManager : public BaseFuncManager {
  public:
    // Level templates in play order; past the last one, levels are drawn at random from all but it.
    std::vector<sl::Template> levels;
    sl::Ref<sl::SceneObject> levelParent;
    sl::Ref<sl::SceneObject> currentLevel;
    int levelNum = 1;
    sl::Ref<sl::TextElement> levelNumText;
    bool isUsePre = true;

    sl::SceneObject* CurrentLevel() const { return currentLevel.get(); }
    int LevelNum() const { return levelNum; }
    void LevelNum(int value) { levelNum = value; }

    void LoadLevel();
    void ReStartLevel();
    void NextLevel();

    // The level's message component (its type lives with the crowd), or null.
    template <class T>
    T* GetLevelMessage() const {
        return currentLevel ? currentLevel->find<T>() : nullptr;
    }

    // Told of every level instance created (the run report lists them).
    std::function<void(int levelNum, const std::string& name)> levelObserver;

    // "Level 07", "Level 10", "Level 123".
    static std::string LevelLabel(int levelNum);

  protected:
    void onCreate() override;

  private:
    sl::SceneObject& Create(const sl::Template& level);
    void AfterChange();
};
