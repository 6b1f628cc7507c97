// The stars of a win: survivors against the level's three-star mark.
#include <gtest/gtest.h>

#include "rules/Stars.h"

namespace {

TEST(Stars, AnyWinLightsOneHalfTheMarkTwoTheMarkThree) {
    const struct {
        int survivors, mark, stars;
    } cases[] = {
        {0, 20, 1},
        {1, 20, 1},
        {9, 20, 1},
        {10, 20, 2},
        {19, 20, 2},
        {20, 20, 3},
        {55, 20, 3},
        {1, 1, 3},
        {0, 1, 1},
        {2, 3, 2},
        {1, 3, 1},
        // No mark: nothing to measure a better run against.
        {0, 0, 1},
        {40, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sl::stars::starsFor(c.survivors, c.mark), c.stars) << c.survivors << " of " << c.mark;
}

}  // namespace
