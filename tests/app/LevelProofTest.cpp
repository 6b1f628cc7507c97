// The proof of a made level, at once or a replay at a time as the browser page does it: the same
// level, the same plan, whatever the steps were spread over.
#include <gtest/gtest.h>

#include "app/LevelProof.h"
#include "app/Planner.h"

using namespace sl;

TEST(LevelProof, InSlicesProvesTheSameLevelAsAtOnce) {
    ProofRequest request;
    request.levelNumber = 31;
    request.crowd = 7;
    const ProvenLevel atOnce = proveLevel(request);
    ASSERT_TRUE(atOnce.proven);
    LevelProver prover(request);
    int steps = 0;
    while (prover.step()) ++steps;
    // Every replay is a step of its own, and a try's making another.
    EXPECT_GT(steps, 3);
    EXPECT_TRUE(prover.result().proven);
    EXPECT_EQ(prover.result().text, atOnce.text);
    EXPECT_EQ(prover.result().seed, atOnce.seed);
    EXPECT_EQ(prover.result().survivors, atOnce.survivors);
    EXPECT_FALSE(prover.step());
}

TEST(LevelProof, ALevelThePlannerCannotWinIsMadeAgainUntilTheTriesRunOut) {
    // A budget too small to play any level to its end wins none.
    ProofRequest request;
    request.levelNumber = 31;
    request.crowd = 7;
    request.mostTries = 2;
    request.costBudget = 50;
    const ProvenLevel level = proveLevel(request);
    EXPECT_FALSE(level.proven);
    EXPECT_EQ(level.tries, 2);
}
