// The long sweeps of whole levels to their end: every boss from 1 to 8 hit points against crowds
// of 1 to 30, the enemy level at more crowd sizes and paces, and the built-in player on every
// shipped level with enemies, over starting crowds and seeds.
#include <vector>

#include "BotRun.h"
#include "FinishRuns.h"

using namespace sl;

namespace {

using namespace finish_runs;

TEST(SoakFinish, ABiggerCrowdNeverDoesWorseAgainstAnyBoss) {
    expectBossSweepMonotonic({1, 2, 3, 4, 5, 6, 7, 8}, 30);
}

TEST(SoakFinish, EveryRunOverEnemiesEndsInWinOrFailAtEveryPace) {
    expectEveryRunDecided({1, 2, 3, 4, 5, 6, 8, 10, 13, 16, 20, 26}, {1.0, 1.2, 1.4, 1.6, 2.0, 2.5, 3.5});
}

// The shipped levels with an enemy stone or an enemy crowd, by their number in the play order.
std::vector<int> levelsWithEnemies() {
    std::vector<int> numbers;
    const std::vector<LevelDefinition> levels = loadLevels(STONELEAP_LEVELS_DIR);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        bool enemies = levels[i].finish.defenders == Defenders::Enemies;
        for (const StoneDefinition& stone : levels[i].stones) enemies |= stone.occupant == Occupant::Enemies;
        if (enemies) numbers.push_back(static_cast<int>(i) + 1);
    }
    return numbers;
}

TEST(SoakFinish, TheBuiltInPlayerDecidesEveryShippedLevelWithEnemies) {
    const std::vector<int> levels = levelsWithEnemies();
    ASSERT_GE(levels.size(), 28u);
    for (int level : levels)
        for (int crowd : {1, 3, 8, 19})
            for (std::uint64_t seed : {1u, 2u}) {
                auto settings = BotRun::settings(seed);
                settings.prefs->setInt(NameCode::LevelNum, level);
                settings.prefs->setInt(NameCode::initPeopleNum, crowd);
                sl::GameRun run(settings);
                run.playAutomatically();
                while (run.scene().clock().time() < 120 &&
                       run.eventCount("Win") + run.eventCount("Fail") == 0)
                    run.frame();
                EXPECT_EQ(run.eventCount("Win") + run.eventCount("Fail"), 1)
                    << "level " << level << ", crowd " << crowd << ", seed " << seed;
            }
}

}  // namespace
