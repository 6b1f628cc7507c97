// The look of each level: a new one every five levels, round again after the last.
#include <gtest/gtest.h>

#include "rules/Themes.h"

using namespace sl;

namespace {

TEST(Themes, EachBlockOfFiveLevelsHasItsOwnLookAndTheListComesRound) {
    struct Row {
        int level;
        const char* theme;
    };
    const Row rows[] = {{1, "lagoon"}, {5, "lagoon"},  {6, "marsh"},   {11, "glacier"}, {26, "night"},
                        {30, "night"}, {31, "lagoon"}, {61, "lagoon"}, {0, "lagoon"},   {-3, "lagoon"}};
    for (const Row& row : rows) EXPECT_EQ(themes::themeForLevelNumber(row.level), row.theme) << row.level;
}

TEST(Themes, OnlyKnownNamesHaveAnIndex) {
    EXPECT_EQ(themes::themeIndex("lagoon"), 0u);
    EXPECT_EQ(themes::themeIndex("night"), 5u);
    EXPECT_FALSE(themes::themeIndex("Lagoon").has_value());
    EXPECT_FALSE(themes::themeIndex("").has_value());
}

}  // namespace
