// A fixed few dozen seeded mutations of level files: the quick form of the soak label's
// ten-minute level fuzz run.
#include <stdlib.h>

#include "LevelFuzz.h"

namespace {

TEST(LevelFuzz, LevelFilesQuick) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "level-fuzz-quick-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const levelfuzz::Figures figures = levelfuzz::run(
        3, pattern, [](long n) { return n < 60; }, 1.0, 0.0);
    levelfuzz::record(figures);
    EXPECT_GT(figures.played, 0) << "no mutant passed the checker: the fuzz plays nothing";
    std::filesystem::remove_all(pattern);
}

}  // namespace
