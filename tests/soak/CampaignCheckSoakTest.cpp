// The campaign check over the shipped levels: a casual player of each spending policy, from a
// fresh save, gets past the last level without needing more than the rule's attempts for any.
// `--check-levels --play` plays ten seeds of each; here one seed each keeps the soak run short.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/PlayCheck.h"
#include "content/LevelBuilder.h"
#include "levels/LevelCheck.h"
#include "rules/Campaign.h"

using namespace sl;

namespace {

TEST(CampaignCheckSoak, ACasualPlayerOfEverySpendingPolicyFinishesTheCampaign) {
    const std::vector<LevelDefinition> levels = loadLevels(STONELEAP_LEVELS_DIR);
    // The casual player's reading of the forks: each level's best route from a crowd of one.
    std::vector<Route> routes;
    for (const LevelDefinition& level : levels) {
        PlanRequest request;
        request.prefs = {{"initPeopleNum", 1}};
        request.level = buildLevelTemplate(level);
        request.startAt = 0.5;
        routes.push_back(routeOf(level, planLevel(request).expected.made));
    }
    for (Spending spending : {Spending::CrowdFirst, Spending::IncomeFirst, Spending::Saver}) {
        SCOPED_TRACE(spendingName(spending));
        const CampaignRun run = playCampaign(levels, routes, spending, 1, PlayCheckSettings{});
        EXPECT_TRUE(run.finished) << "stuck at level " << run.stuckAt;
        ASSERT_EQ(run.attempts.size(), levels.size());
        EXPECT_LE(*std::max_element(run.attempts.begin(), run.attempts.end()),
                  campaignRule::kMostAttemptsPerLevel);
    }
}

}  // namespace
