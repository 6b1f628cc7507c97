#include "flow/LevelManager.h"

#include "framework/PoolManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "flow/GameManager.h"
#include "framework/DataStore.h"
#include "framework/LevelFailedPanel.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/PayoutPanel.h"
#include "framework/StartButtons.h"
#include "framework/StoredValues.h"
#include "framework/UIManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"

namespace sl {

void LevelManager::onCreate() {
    levelParent = &scene().createObject("LevelParent");
    levelNum_ = 1;
    if (isUsePre) {
        const int stored = DataStore::getInt(NameCode::LevelNum, 1);
        // Levels count from 1: a stored 0 or less is a damaged save, played and kept as level 1.
        levelNum_ = std::max(stored, 1);
        // The store keeps the mended number too, whatever the raw value was.
        if (DataStore::Store().getInt(NameCode::LevelNum, levelNum_) != levelNum_)
            DataStore::setInt(NameCode::LevelNum, levelNum_);
    }
    loadLevel();
}

void LevelManager::setLevelNum(int value) {
    levelNum_ = std::max(value, 1);
}

std::uint64_t LevelManager::levelSeed(std::uint64_t runSeed, int levelNum) {
    return runSeed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(levelNum));
}

std::string LevelManager::levelLabel(int levelNum_) {
    return (levelNum_ < 10 ? "Level 0" : "Level ") + std::to_string(levelNum_);
}

SceneObject& LevelManager::create(const Template& level) {
    // Every level instance starts the random sequence afresh from the run's seed and the level
    // number, so a level plays out the same whatever came before it in the session: the same
    // inputs from its start give the same level, on a first try, a retry or a replay.
    scene().random().reseed(levelSeed(scene().seed(), levelNum_));
    currentTemplate_ = level;
    // The instance carries the template's name: a restart finds its template by it.
    SceneObject& instance = scene().instantiate(level, levelParent.get());
    currentLevel_ = &instance;
    if (levelObserver) levelObserver(levelNum_, instance.name());
    return instance;
}

void LevelManager::loadLevel() {
    if (levels.empty()) throw std::logic_error("LevelManager: no level templates");
    const int n = static_cast<int>(levels.size());
    levelNum_ = std::max(levelNum_, 1);
    std::optional<Template> made;
    if (levelNum_ > n && madeLevel) made = madeLevel(levelNum_);
    if (made) {
        create(*made);
    } else {
        // The last template is the finale: never drawn again past the end.
        const int index = levelNum_ <= n ? levelNum_ - 1 : n == 1 ? 0 : scene().random().range(0, n - 2);
        create(levels.at(static_cast<std::size_t>(index)));
    }
    if (levelNumText) levelNumText->setText(levelLabel(levelNum_));
}

void LevelManager::clearLevelEffects() {
    for (const std::string& name : levelEffectPools) {
        if (PoolManager::dic().find(name) == PoolManager::dic().end()) continue;
        // Ended as their own timers would end them.
        for (const Ref<SceneObject>& effect : PoolManager::get(name).queue)
            if (effect && effect->ownActive()) effect->destroy();
    }
}

void LevelManager::afterChange() {
    clearLevelEffects();
    ManagerRegistry::getManager<GameManager>().init();
    UIManager::panelRole<StartButtons>().showAllBtn();
}

void LevelManager::restartLevel() {
    VibratorManager::trigger(1);
    UIManager::panelFor<LevelFailedPanel>().hide();
    UIManager::instance()->showSetBtn();
    std::size_t index = 0;
    const std::string name = currentLevel_ ? currentLevel_->name() : std::string();
    while (index < levels.size() && levels[index].name != name) ++index;
    // A made level is made once and replayed from its template.
    const bool made = index == levels.size() && currentTemplate_.name == name && !name.empty();
    if (index == levels.size() && !made) throw std::out_of_range("no level template named '" + name + "'");
    // The failed instance stays, inactive, under the holder; those earlier restarts left there go,
    // so a player stuck on a level keeps one spare instance and not one per try.
    for (std::size_t i = 0; levelParent && i < levelParent->childCount(); ++i)
        if (&levelParent->child(i) != currentLevel_) levelParent->child(i).destroy();
    currentLevel_->setOwnActive(false);
    create(made ? Template(currentTemplate_) : levels[index]);
    afterChange();
}

int LevelManager::followingLevelNum() const {
    // At the last number the game stays there rather than wrapping to a negative level.
    return levelNum_ < StoredValues::kMaxLevelNum ? levelNum_ + 1 : levelNum_;
}

void LevelManager::keepWin() {
    DataStore::setInt(NameCode::LevelNum, followingLevelNum());
}

void LevelManager::nextLevel() {
    VibratorManager::trigger(1);
    UIManager::panelFor<PayoutPanel>().hide();
    UIManager::instance()->showSetBtn();
    levelNum_ = followingLevelNum();
    // The instances restarts left behind go too: nothing uses them again, and a long session of
    // lost levels would otherwise pile them up.
    for (std::size_t i = 0; levelParent && i < levelParent->childCount(); ++i)
        levelParent->child(i).destroy();
    DataStore::setInt(NameCode::LevelNum, levelNum_);
    loadLevel();
    afterChange();
}

}  // namespace sl
