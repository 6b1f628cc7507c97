// The shipped campaign's opening levels played through from a fresh save: each is won with the
// crowd the player has bought before it, and the crowd brought to the level before, one member
// fewer, loses; and a player who only aims straight at the nearest platform ahead loses every
// level from the third on, so each of them asks for a decision. The whole campaign is played
// the same way in the soak run.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "CampaignPlay.h"

using namespace campaign_play;

namespace {

// Enough levels for the movers (sliding doors, a lift, a swing) and for both upgrades to be bought
// more than once; the later levels cost minutes to plan and play in the soak run.
constexpr std::size_t kLevels = 10;

const std::vector<PlayedLevel>& opening() {
    static const std::vector<PlayedLevel> played = playCampaign(kLevels);
    return played;
}

TEST(CampaignPlay, EachLevelIsWonWithTheCrowdBoughtBeforeItAndLostWithOneFewerThanTheLevelBefore) {
    ASSERT_GE(campaign().size(), kLevels);
    ASSERT_EQ(opening().size(), kLevels) << "a level was not won: see the last one played";
    for (std::size_t i = 0; i < kLevels; ++i) {
        const PlayedLevel& p = opening()[i];
        SCOPED_TRACE(std::filesystem::path(p.level->source).filename().string() + ", a crowd of " +
                     std::to_string(p.crowd));
        EXPECT_TRUE(p.plan.expected.won);
        // From the fourth level on, each asks for the crowd the player brought to the level before:
        // an upgrade bought now is felt on the next level, and one member fewer loses.
        const int before = i > 0 ? opening()[i - 1].crowd : p.crowd;
        if (i >= 3 && before > 1) {
            const PlanRequest fewer = attempt(*p.level, int(i) + 1, before - 1);
            EXPECT_TRUE(playAhead(fewer, p.plan.plan).lost)
                << "a crowd of " << before - 1 << " should not win";
        }
    }
    // Both upgrades were bought, and the crowd more than once.
    EXPECT_GE(opening().back().crowd, 3);
    EXPECT_GE(opening().back().income, 3);
}

TEST(CampaignPlay, AimingStraightLosesEveryLevelFromTheThirdOn) {
    ASSERT_EQ(opening().size(), kLevels);
    for (std::size_t i = 2; i < kLevels; ++i) {
        SCOPED_TRACE(opening()[i].level->source);
        EXPECT_TRUE(aimingStraightLoses(*opening()[i].level, opening()[i].crowd));
    }
}

}  // namespace
