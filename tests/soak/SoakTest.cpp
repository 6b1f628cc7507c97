// Two hundred levels with the built-in player: no sanitizer report, nothing piling up.
#include "BotRun.h"

using namespace sl;

namespace {

TEST(Soak, TwoHundredLevels) {
    BotRun bot(11);
    bot.playLevels(200, 200 * 120.0);
    EXPECT_GE(bot.levelsPlayed(), 200);
    bot.expectNoGrowth();
}

}  // namespace
