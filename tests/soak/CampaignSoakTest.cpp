// The whole shipped campaign played through from a fresh save: the built-in player wins every
// level with the crowd bought before it, and aiming straight at the nearest platform ahead with a
// crowd of one loses every level from the fourth on.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "CampaignPlay.h"

using namespace campaign_play;

namespace {

TEST(CampaignSoak, EveryLevelIsWonWithTheCrowdBoughtBeforeItAndAimingStraightLosesFromTheFourthOn) {
    const std::vector<PlayedLevel> played = playCampaign(campaign().size());
    ASSERT_GE(campaign().size(), 30u);
    ASSERT_EQ(played.size(), campaign().size()) << "a level was not won: see the last one played";
    for (std::size_t i = 0; i < played.size(); ++i) {
        const PlayedLevel& p = played[i];
        SCOPED_TRACE(std::filesystem::path(p.level->source).filename().string() + ", a crowd of " +
                     std::to_string(p.crowd));
        EXPECT_TRUE(p.plan.expected.won);
        if (i >= 3) {
            EXPECT_TRUE(aimingStraightLoses(*p.level, 1));
        }
    }
}

}  // namespace
