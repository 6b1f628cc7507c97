// A fixed few hundred seeded mutations of save files and scripts: the quick form of the soak
// label's ten-minute fuzz run, so the default run catches a new crash at once.
#include <stdlib.h>

#include "Fuzz.h"

namespace {

TEST(Fuzz, SaveFilesAndScriptsQuick) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "fuzz-quick-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fuzz::Figures figures = fuzz::run(
        7, pattern, [](long n) { return n < 300; }, 10);
    fuzz::record(figures);
    std::filesystem::remove_all(pattern);
}

}  // namespace
