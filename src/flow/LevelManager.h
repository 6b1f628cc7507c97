// Decides which level is played, creates it from the list of level templates, restarts it after a
// loss, advances after a win, and keeps the level number in the save file and on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/RegisteredManager.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/TextElement.h"

namespace sl {

class LevelManager : public RegisteredManager {
  public:
    // Level templates in play order. Past the last one the game plays the levels `madeLevel` makes;
    // without it, or when it makes none, a template drawn at random from all but the last.
    std::vector<Template> levels;
    std::function<std::optional<Template>(int levelNum)> madeLevel;
    Ref<SceneObject> levelParent;
    Ref<SceneObject> currentLevel_;
    int levelNum_ = 1;
    Ref<TextElement> levelNumText;
    bool isUsePre = true;
    // Pools of effects a level leaves in the world (ground splashes): put away whenever a level is
    // restarted or the next one made, so every attempt starts clean.
    std::vector<std::string> levelEffectPools;

    SceneObject* currentLevel() const { return currentLevel_.get(); }
    // The template the current level was made from: a listed one, or one made past the list.
    const Template& currentTemplate() const { return currentTemplate_; }
    int levelNum() const { return levelNum_; }
    // Kept at 1 or more.
    void setLevelNum(int value);

    void loadLevel();
    void restartLevel();
    // Puts away what the pools of `levelEffectPools` still have out.
    void clearLevelEffects();
    void nextLevel();
    // The number of the level after this one (at the last number, this one).
    int followingLevelNum() const;
    // Stores the level as passed the moment it is won, while the level-complete panel still shows:
    // a game closed there opens on the next level. nextLevel() moves there in play.
    void keepWin();

    // The level's message component (its type lives with the crowd), or null.
    template <class T>
    T* getLevelMessage() const {
        return currentLevel_ ? currentLevel_->find<T>() : nullptr;
    }

    // Told of every level instance created (the run report lists them).
    std::function<void(int levelNum_, const std::string& name)> levelObserver;

    // "Level 07", "Level 10", "Level 123".
    static std::string levelLabel(int levelNum_);
    // The random seed a level instance starts from.
    static std::uint64_t levelSeed(std::uint64_t runSeed, int levelNum);

  protected:
    void onCreate() override;

  private:
    Template currentTemplate_;

    SceneObject& create(const Template& level);
    void afterChange();
};

}  // namespace sl
