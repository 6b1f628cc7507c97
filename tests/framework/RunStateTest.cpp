// The game's run state: one per run, fresh for every run, and none outside of a run.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/Bezier.h"
#include "framework/DevMode.h"
#include "framework/RunState.h"
#include "platform/core/Scene.h"

using namespace sl;

namespace {

TEST(RunState, EachRunHasItsOwnAndANewRunStartsFresh) {
    EXPECT_EQ(RunState::current(), nullptr);
    EXPECT_THROW(RunState::active(), std::logic_error);
    EXPECT_FALSE(DevMode::on()) << "outside of a run the aids are off";
    EXPECT_EQ(Bezier::pointCount(), 15.0f) << "outside of a run a curve has its starting resolution";

    Scene first;
    DevMode::set(true);
    RunState::active().coins = 7;
    {
        Scene second;
        EXPECT_NE(RunState::current(), &first.context().state<RunState>());
        EXPECT_FALSE(DevMode::on());
        EXPECT_EQ(RunState::active().coins, 0);
        RunState::active().coins = 3;
        first.frame(1.0 / 60);  // a frame activates its scene's run
        EXPECT_TRUE(DevMode::on());
        EXPECT_EQ(RunState::active().coins, 7);
        second.frame(1.0 / 60);
        EXPECT_EQ(RunState::active().coins, 3);
    }
    EXPECT_EQ(RunState::active().coins, 7) << "the first run takes over when the second ends";
}

}  // namespace
