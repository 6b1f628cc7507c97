// Level management: which template is played, restart, next level, the stored number and label.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/DataStore.h"
#include "framework/EventCenter.h"
#include "framework/LevelFailedPanel.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/PayoutPanel.h"
#include "framework/StartButtons.h"
#include "framework/StoredValues.h"
#include "framework/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

using namespace sl;

class NextLevelPanel : public BaseUIManager, public PayoutPanel {
  public:
    void showPayoutFor(int) override {}
};
class RestartPanel : public BaseUIManager, public LevelFailedPanel {};
class StartPanel : public BaseUIManager, public StartButtons {
  public:
    // Counts the requests instead of showing anything, so a test can tell how often the start
    // buttons were asked for.
    int shown = 0;
    void showAllBtn() override { ++shown; }
};

namespace {

// Builds a whole level setup in its constructor. The first level is already loaded when that
// returns, so tests can read current() without running a frame.
struct Levels {
    sl::Scene scene;
    LevelManager* levels = nullptr;
    sl::Text* label = nullptr;

    // The stored number is written before the managers are created, because the level manager
    // reads it while the scene is being built. Without a value the save is left as it is.
    Levels(int templates, std::optional<int> stored, bool usePre = true) {
        if (stored) DataStore::setInt(NameCode::LevelNum, *stored);
        label = &scene.createObject("Label").add<sl::Text>();
        scene.instantiate(sl::Template{"UI", [](sl::SceneObject& root) {
                                           root.add<UIManager>();
                                           root.createChild("NextLevelPanel").add<NextLevelPanel>();
                                           root.createChild("RestartPanel").add<RestartPanel>();
                                           root.createChild("StartPanel").add<StartPanel>();
                                       }});
        scene.instantiate(sl::Template{"Managers", [&](sl::SceneObject& root) {
                                           root.add<ManagerRegistry>();
                                           root.createChild("EventCenter").add<EventCenter>();
                                           root.createChild("GameManager").add<GameManager>();
                                           auto& l = root.createChild("LevelManager").add<LevelManager>();
                                           // Templates are named from L1 upwards, so the name of
                                           // the current level tells which template was chosen.
                                           for (int i = 1; i <= templates; ++i)
                                               l.levels.push_back({"L" + std::to_string(i), {}});
                                           // These are set inside the template function, so they
                                           // are in place when the manager loads its first level.
                                           l.isUsePre = usePre;
                                           l.levelNumText = label;
                                       }});
        levels = &ManagerRegistry::getManager<LevelManager>();
    }
    std::string current() const { return levels->currentLevel()->name(); }
};

// The number counts from one, so a stored 3 picks the third template. The label pads to two digits
// and does not cut longer numbers: 3 gives 03, 10 stays 10 and 123 stays 123.
TEST(LevelManager, StoredNumberPicksTheTemplateAndTheLabelHasALeadingZero) {
    Levels l(5, 3);
    EXPECT_EQ(l.current(), "L3");
    EXPECT_EQ(l.label->text(), "Level 03");
    EXPECT_EQ(l.levels->currentLevel()->parent()->name(), "LevelParent");
    EXPECT_EQ(LevelManager::levelLabel(10), "Level 10");
    EXPECT_EQ(LevelManager::levelLabel(123), "Level 123");
}

TEST(LevelManager, TheLevelNumberStaysAtOneOrMoreWhenReadAndWhenRaised) {
    // For each stored number: the level actually played, and the level after one win.
    struct Case {
        int stored, played, afterWin;
    };
    // Anything below one is played as 1 and raised to 2. INT_MAX is brought down to the cap, and a
    // win there leaves it at the cap.
    for (const Case c : {Case{INT_MIN, 1, 2}, Case{0, 1, 2}, Case{-3, 1, 2},
                         Case{INT_MAX, StoredValues::kMaxLevelNum, StoredValues::kMaxLevelNum}}) {
        SCOPED_TRACE(c.stored);
        Levels l(5, c.stored);
        EXPECT_EQ(l.levels->levelNum(), c.played);
        EXPECT_EQ(l.label->text(), LevelManager::levelLabel(c.played));
        // A damaged number is mended in the save at once, not only at the next win.
        EXPECT_EQ(DataStore::getInt(NameCode::LevelNum, 0), c.played);
        // The save was read before this call on purpose: nextLevel stores a number too and would
        // hide whether the load had already corrected it.
        l.levels->nextLevel();
        EXPECT_EQ(l.levels->levelNum(), c.afterWin);
        EXPECT_EQ(DataStore::getInt(NameCode::LevelNum, 0), c.afterWin);
    }
    Levels l(5, 2);
    // The setter applies the same lower limit as loading does, so -7 becomes 1.
    l.levels->setLevelNum(-7);
    EXPECT_EQ(l.levels->levelNum(), 1);
}

TEST(LevelManager, PastTheEndEveryLevelIsDrawnFromAllButTheLast) {
    // Level 6 is the first one past five templates, so every nextLevel from here on takes the
    // random draw.
    Levels l(5, 6);
    std::set<std::string> seen;
    // Sixty draws among four names give each about fifteen turns, enough for all four to turn up;
    // L5 must be missing from the set.
    for (int i = 0; i < 60; ++i) {
        l.levels->nextLevel();
        seen.insert(l.current());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"L1", "L2", "L3", "L4"}));
    // A restart replays the drawn template.
    const std::string drawn = l.current();
    // Restart must reuse the template already chosen and not draw again, or a player would retry a
    // different level.
    l.levels->restartLevel();
    EXPECT_EQ(l.current(), drawn);
}

// Leaving out the last template would leave nothing to draw from here, so the only one there is
// gets played.
TEST(LevelManager, ASingleTemplateIsPlayedAgainPastTheEnd) {
    Levels l(1, 2);
    EXPECT_EQ(l.current(), "L1");
}

TEST(LevelManager, WithoutTheStoredNumberEveryRunStartsAtOneButAWinStillStores) {
    // With the flag off the stored 4 is ignored on loading. The win still writes to the save, so 4
    // is replaced by 2.
    Levels l(5, 4, false);
    EXPECT_EQ(l.current(), "L1");
    l.levels->nextLevel();
    EXPECT_EQ(DataStore::getInt(NameCode::LevelNum, 0), 2);
    EXPECT_EQ(l.current(), "L2");
}

TEST(LevelManager, RestartKeepsTheOldInstanceInactiveAndRebuildsTheSameTemplate) {
    Levels l(3, 2);
    sl::SceneObject* old = l.levels->currentLevel();
    l.levels->restartLevel();
    auto& holder = *l.levels->levelParent;
    // The count has to be right before child(1) is used below; the old instance stays at index 0
    // and the rebuilt one is added behind it.
    ASSERT_EQ(holder.childCount(), 2u);
    EXPECT_EQ(&holder.child(0), old);
    EXPECT_FALSE(old->ownActive());
    EXPECT_EQ(holder.child(1).name(), "L2");
    EXPECT_TRUE(holder.child(1).active());
    EXPECT_EQ(l.label->text(), "Level 02");
    EXPECT_EQ(UIManager::getPanel<StartPanel>().shown, 1);
}

TEST(LevelManager, NextLevelDestroysTheOldOneAtTheEndOfTheFrameAndStoresTheNumber) {
    Levels l(3, 1);
    // The reference turns false once its object is destroyed, where a plain pointer would be left
    // dangling.
    sl::Ref<sl::SceneObject> old(l.levels->currentLevel());
    l.levels->nextLevel();
    EXPECT_EQ(DataStore::getInt(NameCode::LevelNum, 0), 2);
    EXPECT_EQ(l.label->text(), "Level 02");
    // Destruction is deferred, so a frame has to end before the old level is gone; the number and
    // label were already updated without it.
    l.scene.frame(1.0 / 60);
    EXPECT_FALSE(old);
    EXPECT_EQ(l.levels->levelParent->childCount(), 1u);
}

}  // namespace

namespace {

TEST(LevelManager, NextLevelAlsoClearsTheInstancesRestartsLeftBehind) {
    Levels l(3, 1);
    l.levels->restartLevel();
    l.levels->restartLevel();
    // Two restarts leave two inactive instances beside the one being played. All three must go on
    // the next level, not just the current one.
    ASSERT_EQ(l.levels->levelParent->childCount(), 3u);
    l.levels->nextLevel();
    l.scene.frame(1.0 / 60);
    ASSERT_EQ(l.levels->levelParent->childCount(), 1u);
    EXPECT_EQ(l.current(), "L2");
}

}  // namespace

namespace {

TEST(LevelManager, TheLastLevelNumberIsKeptRatherThanWrapped) {
    // Starts at the cap and wins twice, so the number, the save and the label must all stay where
    // they are.
    Levels l(3, StoredValues::kMaxLevelNum);
    for (int win = 0; win < 2; ++win) l.levels->nextLevel();
    EXPECT_EQ(l.levels->levelNum(), StoredValues::kMaxLevelNum);
    EXPECT_EQ(DataStore::getInt(NameCode::LevelNum, 0), StoredValues::kMaxLevelNum);
    EXPECT_EQ(l.label->text(), "Level " + std::to_string(StoredValues::kMaxLevelNum));
}

}  // namespace

// The sequence depends on the level number: building an instance seeds the scene's generator
// again, so earlier draws have no effect on it.
TEST(LevelManager, EachLevelInstanceStartsTheSameRandomSequenceWhateverCameBefore) {
    // Reading the value also uses it up, so a second call gives the same number only if the
    // generator was seeded again in between.
    auto firstDraw = [](Levels& l) { return l.levels->scene().random().next(); };
    Levels fresh(5, 3);
    const std::uint64_t atLevel3 = firstDraw(fresh);

    // Reached by a win from level 2 after other draws, then retried: the same sequence each time.
    Levels played(5, 2);
    // These draws move the generator on; without new seeding the first draw in level 3 would
    // differ from that of the fresh run.
    for (int i = 0; i < 7; ++i) played.levels->scene().random().next();
    played.levels->nextLevel();
    EXPECT_EQ(firstDraw(played), atLevel3);
    played.levels->restartLevel();
    EXPECT_EQ(firstDraw(played), atLevel3);

    // A different level must give a different first draw, which rules out one fixed seed for all
    // levels.
    Levels other(5, 4);
    EXPECT_NE(firstDraw(other), atLevel3);
}
