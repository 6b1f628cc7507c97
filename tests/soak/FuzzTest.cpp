// Ten minutes of seeded mutations of save files and scripts (STONELEAP_FUZZ_SECONDS changes the
// length, STONELEAP_FUZZ_SEED the seed).
#include <stdlib.h>

#include <chrono>
#include <cstdlib>

#include "Fuzz.h"

namespace {

TEST(Fuzz, SaveFilesAndScriptsForTenMinutes) {
    const char* secondsText = std::getenv("STONELEAP_FUZZ_SECONDS");
    const char* seedText = std::getenv("STONELEAP_FUZZ_SEED");
    // atof gives 0 for text that is not a number; the end is then reached at once and no case
    // runs.
    const double seconds = secondsText ? std::atof(secondsText) : 600.0;
    const std::uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : 1;
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern holds the name of the new folder.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const fuzz::Figures figures = fuzz::run(
        seed, pattern, [&](long) { return std::chrono::steady_clock::now() < end; }, 50);
    fuzz::record(figures);
    std::filesystem::remove_all(pattern);
}

}  // namespace
