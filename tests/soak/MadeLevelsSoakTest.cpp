// Two hundred made levels past the campaign (numbers 31 to 230, one seed), each proven as the game
// proves it: its file passes the checks and the built-in player's plan wins it with the crowd it
// asks for. A level whose first seed fails is made again from the next.
#include <gtest/gtest.h>

#include <string>

#include "app/LevelProof.h"
#include "levels/LevelLoader.h"

using namespace sl;

TEST(MadeLevelsSoak, TwoHundredLevelsPassTheChecksAndAreWonByThePlanner) {
    int remade = 0;
    for (int number = 31; number <= 230; ++number) {
        ProofRequest request;
        request.levelNumber = number;
        request.crowd = crowdAskedForLevel(number);
        const ProvenLevel level = proveLevel(request);
        SCOPED_TRACE(level.text);
        ASSERT_TRUE(level.proven) << "level " << number;
        EXPECT_NO_THROW(parseLevel(level.text, level.made.level.source));
        EXPECT_GT(level.survivors, 0);
        remade += level.tries - 1;
    }
    // A generator whose levels the planner mostly loses would lean on the retries: with seed 1 a
    // quarter of these levels take a further seed, mostly those asking for 13 or more.
    EXPECT_LE(remade, 100);
}
