// The shipped campaign's opening levels played through from a fresh save: each is won with the
// crowd the player has bought before it, and from a crowd of one too (no save is ever stuck for
// want of coins); and a player who only aims straight at the nearest platform ahead loses every
// level from the fourth on with a crowd of one, so each of them asks a fresh player for a decision
// (the first three teach, and forgive a wrong fork). The whole campaign is played
// the same way in the soak run.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "CampaignPlay.h"
#include "rules/Campaign.h"

using namespace campaign_play;

namespace {

// Enough levels for the movers (sliding doors, a lift, a swing) and for both upgrades to be bought
// more than once; the later levels cost minutes to plan and play in the soak run.
constexpr std::size_t kLevels = 10;

const std::vector<PlayedLevel>& opening() {
    static const std::vector<PlayedLevel> played = playCampaign(kLevels);
    return played;
}

TEST(CampaignPlay, EachLevelIsWonWithTheCrowdBoughtBeforeItAndFromACrowdOfOne) {
    ASSERT_GE(campaign().size(), kLevels);
    ASSERT_EQ(opening().size(), kLevels) << "a level was not won: see the last one played";
    for (std::size_t i = 0; i < kLevels; ++i) {
        const PlayedLevel& p = opening()[i];
        SCOPED_TRACE(std::filesystem::path(p.level->source).filename().string() + ", a crowd of " +
                     std::to_string(p.crowd));
        EXPECT_TRUE(p.plan.expected.won);
        if (p.crowd > sl::campaignRule::kLargestCrowdAskedFor) {
            EXPECT_TRUE(planLevel(attempt(*p.level, int(i) + 1, sl::campaignRule::kLargestCrowdAskedFor))
                            .expected.won)
                << "the campaign rule: every level is winnable from a crowd of "
                << sl::campaignRule::kLargestCrowdAskedFor;
        }
    }
    // Both upgrades were bought, and the crowd more than once.
    EXPECT_GE(opening().back().crowd, 3);
    EXPECT_GE(opening().back().income, 3);
}

// With a crowd of one: the upgrades may make a wrong choice survivable, a fresh player's must tell.
TEST(CampaignPlay, AimingStraightLosesEveryLevelFromTheFourthOn) {
    ASSERT_EQ(opening().size(), kLevels);
    for (std::size_t i = 3; i < kLevels; ++i) {
        SCOPED_TRACE(opening()[i].level->source);
        EXPECT_TRUE(aimingStraightLoses(*opening()[i].level, sl::campaignRule::kLargestCrowdAskedFor));
    }
}

}  // namespace
