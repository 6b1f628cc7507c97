// Ten minutes of seeded mutations of level files, each refused by the checker with clean lines or
// played for two seconds (STONELEAP_FUZZ_SECONDS changes the length, STONELEAP_FUZZ_SEED the
// seed).
#include <stdlib.h>

#include "LevelFuzz.h"

namespace {

TEST(LevelFuzz, LevelFilesForTenMinutes) {
    const char* secondsText = std::getenv("STONELEAP_FUZZ_SECONDS");
    const char* seedText = std::getenv("STONELEAP_FUZZ_SEED");
    const double seconds = secondsText ? std::atof(secondsText) : 600.0;
    const std::uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : 1;
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "level-fuzz-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const levelfuzz::Figures figures = levelfuzz::run(
        seed, pattern, [&](long) { return std::chrono::steady_clock::now() < end; }, 2.0, 10.0);
    levelfuzz::record(figures);
    std::filesystem::remove_all(pattern);
}

}  // namespace
