// Levels proven by play: for each level, the smallest starting crowd the built-in player's plan
// wins it with (with that plan's survivors and time), and a sweep of runs at random timings that
// must each end in a win or a loss. A level that no crowd up to the limit wins, or a run that
// neither wins nor loses, fails the check.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "levels/LevelDefinition.h"
#include "rules/Economy.h"

namespace sl {

struct PlayCheckSettings {
    // The biggest starting crowd tried: the most the upgrades give.
    int largestCrowd = economy::kHighestCrowdLevel;
    int sweepRuns = 50;  // random-timing runs per level
    std::uint64_t seed = 1;
    double runSeconds = 150;  // a run still going after this long is locked
};

struct LevelPlayResult {
    std::string name;
    int smallestCrowd = 0;   // 0: no crowd up to the limit wins
    int survivors = 0;       // of the winning run
    double seconds = 0;      // of the winning run, from the start tap to the win
    int lockedRuns = 0;      // sweep runs that neither won nor lost
    int lockedPlays = 0;     // the built-in player's runs that neither won nor lost
    int replays = 0;         // runs the built-in player played ahead to plan
    double planSeconds = 0;  // processor time the planning took
};

LevelPlayResult playCheckLevel(const LevelDefinition& level, const PlayCheckSettings& settings);

// Checks every level, prints the table to `out` and one line per failing level to `err`; returns
// whether every level passed.
bool playCheck(const std::vector<LevelDefinition>& levels, const PlayCheckSettings& settings,
               std::ostream& out, std::ostream& err);

}  // namespace sl
