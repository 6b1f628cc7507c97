// The levels the game makes past the campaign: the same inputs give the same file byte for byte,
// every made level passes the level file's checks, and they grow harder with the number. That the
// built-in player wins them is the soak's (tests/soak/MadeLevelsSoakTest.cpp): it plans each one.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "levels/LevelCheck.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLoader.h"
#include "levels/LevelWriter.h"

using namespace sl;

namespace {

std::string made(std::uint64_t seed, int number, int crowd = 19) {
    return levelFileText(generateLevel(seed, number, crowd).level);
}

int count(const LevelDefinition& level, Occupant occupant) {
    int n = 0;
    for (const StoneDefinition& s : level.stones) n += s.occupant == occupant ? 1 : 0;
    return n;
}

}  // namespace

TEST(LevelGenerator, TheSameSeedAndNumberMakeTheSameFile) {
    for (const int number : {31, 77, 230, 5000}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(made(1, number), made(1, number));
        EXPECT_NE(made(1, number), made(2, number));
        EXPECT_NE(made(1, number), made(1, number + 1));
    }
}

TEST(LevelGenerator, MakesThePinnedLevel) {
    // A save keeps the seed, not the level: a change to the generator turns the levels players are
    // on into others. This pins one, on every edition (the web's build runs it too).
    std::ifstream file(std::string(STONELEAP_FIXTURES_DIR) + "/made/Endless31-seed1.json", std::ios::binary);
    const std::string pinned{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(made(1, 31, 7), pinned);
}

TEST(LevelGenerator, EveryMadeLevelPassesTheChecks) {
    std::set<std::string> names;
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        for (int number = 31; number <= 330; ++number) {
            const GeneratedLevel level = generateLevel(seed, number, 19);
            const std::string text = levelFileText(level.level);
            SCOPED_TRACE(text);
            LevelDefinition read;
            ASSERT_NO_THROW(read = parseLevel(text, level.level.source));
            // What is read back writes out the same: an author's copy is the level itself.
            EXPECT_EQ(levelFileText(read), text);
            EXPECT_EQ(level.level.name, "Endless" + std::to_string(number));
            if (seed == 1) names.insert(level.level.name);
        }
    }
    EXPECT_EQ(names.size(), 300u);
}

TEST(LevelGenerator, TheCrowdAskedForRisesWithTheNumberAndStaysWithinThePlayers) {
    EXPECT_EQ(crowdAskedForLevel(31), 7);
    EXPECT_EQ(crowdAskedForLevel(41), 8);
    EXPECT_EQ(crowdAskedForLevel(100000), 19);
    for (int number = 32; number < 400; ++number)
        EXPECT_GE(crowdAskedForLevel(number), crowdAskedForLevel(number - 1));
    // The crowd asked for never passes the player's; the guard holds two enemies fewer, and fewer
    // still for big crowds, whose fights cost more than their count.
    const GeneratedLevel capped = generateLevel(1, 120, 7);
    EXPECT_EQ(capped.crowdAskedFor, 7);
    EXPECT_EQ(capped.level.stones.at(1).occupant, Occupant::Enemies);
    EXPECT_EQ(capped.level.stones.at(1).occupantCount, 5);
    EXPECT_EQ(generateLevel(1, 120, 13).level.stones.at(1).occupantCount, 8);
    EXPECT_EQ(generateLevel(1, 120, 2).level.stones.at(1).occupant, Occupant::None);
    EXPECT_EQ(generateLevel(1, 120, 19).crowdAskedFor, crowdAskedForLevel(120));
}

TEST(LevelGenerator, LaterLevelsAreLongerAndMoveMore) {
    // Averaged over many seeds: more stones, more movers, more foes in a late block than an early one.
    auto measure = [](int first) {
        double stones = 0, movers = 0, foes = 0;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            for (int number = first; number < first + 5; ++number) {
                const LevelDefinition level = generateLevel(seed, number, 19).level;
                stones += static_cast<double>(level.stones.size());
                movers += static_cast<double>(level.obstacles.size());
                for (const DoorEntryDefinition& entry : level.doors)
                    for (const DoorDefinition& door : entry.doors) movers += door.moving ? 1 : 0;
                foes += count(level, Occupant::Enemies) + count(level, Occupant::Archers);
            }
        }
        return std::array<double, 3>{stones, movers, foes};
    };
    const auto early = measure(31), late = measure(131);
    for (std::size_t i = 0; i < early.size(); ++i) EXPECT_GT(late[i], early[i]) << i;
}

TEST(LevelGenerator, MadeLevelsTakeTheLookOfTheirBlockOfFive) {
    // The campaign's thirty levels are six blocks: the made ones start the round again.
    EXPECT_EQ(generateLevel(1, 31, 7).level.theme, "lagoon");
    EXPECT_EQ(generateLevel(1, 35, 7).level.theme, "lagoon");
    EXPECT_EQ(generateLevel(1, 36, 7).level.theme, "marsh");
}

TEST(LevelWriter, ShippedLevelsWriteOutAsTheSameLevel) {
    // The writer speaks the whole format: each shipped level, written and read back, writes the
    // same text again.
    for (const LevelDefinition& level : loadLevels(STONELEAP_LEVELS_DIR)) {
        SCOPED_TRACE(level.source);
        const std::string text = levelFileText(level);
        EXPECT_EQ(levelFileText(parseLevel(text, level.source)), text);
    }
}
