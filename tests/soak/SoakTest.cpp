// Two hundred levels with the built-in player from a fresh save: every level won within three
// tries, on past the last level (drawn from all but the last), no sanitizer report, nothing
// piling up.
#include "BotRun.h"

using namespace sl;

namespace {

TEST(Soak, TwoHundredLevels) {
    BotRun bot(11);
    bot.playLevels(200, 200 * 120.0);
    EXPECT_GE(bot.levelsPlayed(), 200);
    bot.expectNoGrowth();

    const auto report = bot.run.report();
    const std::size_t campaign = BotRun::settings(11).levels.size();
    const std::string finale = BotRun::settings(11).levels.back().name;
    int number = 0, tries = 0;
    for (const auto& loaded : report["levelsLoaded"]) {
        const int n = loaded["number"].get<int>();
        tries = n == number ? tries + 1 : 1;
        EXPECT_TRUE(n == number || n == number + 1) << "level " << n << " after " << number;
        EXPECT_LE(tries, 3) << "level " << n;
        if (static_cast<std::size_t>(n) > campaign) {
            EXPECT_NE(loaded["name"].get<std::string>(), finale);
        }
        number = n;
    }
    EXPECT_GT(static_cast<std::size_t>(number), campaign) << "the player goes on past the last level";
}

}  // namespace
