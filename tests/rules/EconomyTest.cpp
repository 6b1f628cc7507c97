// The economy's rules: the upgrade prices level by level, where they stop, and the level payout.
#include <gtest/gtest.h>

#include <cstdint>

#include "rules/ClampedInt.h"
#include "rules/Economy.h"

using namespace sl;

namespace {

TEST(Economy, PricesRiseByTheirRulesFromAFreshSave) {
    // The start panel's own table, level by level.
    struct Row {
        int level, incomePrice, crowdPrice;
    };
    const Row rows[] = {{1, 15, 10}, {2, 19, 30}, {3, 25, 90}, {4, 33, 270}, {5, 43, 810}};
    int incomePrice = economy::kFirstIncomePrice, crowdPrice = economy::kFirstCrowdPrice;
    for (int level = economy::kFirstLevel; level <= 5; ++level) {
        const Row& row = rows[level - 1];
        EXPECT_EQ(incomePrice, row.incomePrice) << "level " << level;
        EXPECT_EQ(crowdPrice, row.crowdPrice) << "level " << level;
        incomePrice = economy::incomePriceAfter(incomePrice, level + 1);
        crowdPrice = economy::crowdPriceAfter(crowdPrice);
    }
}

TEST(Economy, EachUpgradeStopsAtTheLevelWhosePriceLeavesTheRange) {
    // Stepped up to the ceiling, the prices keep to their closed forms, L² + L + 13 and 10 × 3^(L − 1),
    // stay on sale below it and are out of reach at it.
    std::int64_t incomePrice = economy::kFirstIncomePrice;
    for (int level = economy::kFirstLevel; level < economy::kHighestIncomeLevel; ++level) {
        ASSERT_EQ(incomePrice, std::int64_t{level} * level + level + 13) << "level " << level;
        ASSERT_TRUE(economy::onSale(static_cast<int>(incomePrice))) << "level " << level;
        incomePrice = economy::incomePriceAfter(static_cast<int>(incomePrice), level + 1);
    }
    EXPECT_FALSE(economy::onSale(static_cast<int>(incomePrice)));

    std::int64_t crowdPrice = economy::kFirstCrowdPrice, closedForm = 10;
    for (int level = economy::kFirstLevel; level < economy::kHighestCrowdLevel; ++level, closedForm *= 3) {
        ASSERT_EQ(crowdPrice, closedForm) << "level " << level;
        ASSERT_TRUE(economy::onSale(static_cast<int>(crowdPrice))) << "level " << level;
        crowdPrice = economy::crowdPriceAfter(static_cast<int>(crowdPrice));
    }
    EXPECT_FALSE(economy::onSale(static_cast<int>(crowdPrice)));

    // The figures the save's limits and the level checks rest on.
    EXPECT_EQ(economy::kHighestCrowdLevel, 19);
    EXPECT_EQ(economy::kHighestIncomeLevel, 46341);
}

TEST(Economy, AWonLevelPaysEachMemberLeftAndTheIncomeForEveryOneBeyondTheFirst) {
    struct Row {
        int survivors, coinsEach, income, payout;
    };
    const Row rows[] = {
        {1, 3, 9, 3},    // one member left: the income adds nothing
        {1, 4, 9, 4},    //
        {10, 3, 2, 48},  // 10 × 3 + 2 × 9
        {10, 4, 2, 58},
        {10, 3, 0, 30},  // no income bought yet
        {10, 4, 0, 40},
        {0, 3, 5, 0},                                 // nobody left: nothing, never a loss
        {1000, 4, ClampedInt::Max, ClampedInt::Max},  // stops at the top of the range
    };
    for (const Row& r : rows)
        EXPECT_EQ(economy::levelPayout(r.survivors, r.coinsEach, r.income), r.payout)
            << r.survivors << " left, " << r.coinsEach << " each, income " << r.income;
}

}  // namespace
