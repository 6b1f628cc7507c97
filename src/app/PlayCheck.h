// Levels proven by play: for each level, the smallest starting crowd the built-in player's plan
// wins it with (with that plan's survivors and time), a sweep of runs at random timings that must
// each end in a win or a loss, and how often a careful and a casual player (CasualPlayer.h) win it
// from a fresh save. A level that no crowd up to the limit wins, one that asks for more than the
// campaign rule allows (rules/Campaign.h), or a run that neither wins nor loses, fails the check.
// Then the campaign check: casual players of each spending policy play the whole list from a fresh
// save, and each must get past the last level with no level taking more than the rule's attempts.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/CasualPlayer.h"
#include "app/Planner.h"
#include "levels/LevelDefinition.h"
#include "rules/Economy.h"

namespace sl {

struct PlayCheckSettings {
    // The biggest starting crowd tried: the most the upgrades give.
    int largestCrowd = economy::kHighestCrowdLevel;
    int sweepRuns = 50;  // random-timing runs per level
    std::uint64_t seed = 1;
    double runSeconds = 150;  // a run still going after this long is locked
    int skillRuns = 20;       // runs of each skill per level, one seed each
    int campaignSeeds = 10;   // casual campaigns of each spending policy; 0 skips the campaign check
    int threads = 0;          // levels and campaigns played side by side; 0: one per processor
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
    int carefulWins = 0;     // of `skillRuns`
    int casualWins = 0;
    Route route;  // of the winning plan: the casual players' right side of each fork
};

// One casual player's campaign from a fresh save.
struct CampaignRun {
    Spending spending = Spending::CrowdFirst;
    std::uint64_t seed = 1;
    bool finished = false;      // got past the last level
    int stuckAt = 0;            // the level it gave up at, 0 when finished
    std::vector<int> attempts;  // per level, in play order, as far as it got
    int crowd = 0, income = 0;  // the upgrade levels at the end
    double seconds = 0;         // game time the campaign took
};

LevelPlayResult playCheckLevel(const LevelDefinition& level, const PlayCheckSettings& settings);

// The platforms a plan's jumps land on, in order.
Route routeOf(const LevelDefinition& level, const std::vector<PlannedJump>& jumps);

// Whether a player of `skill` wins the level from a fresh save (a crowd of one) with `seed`,
// reading its forks by `route`.
bool casualWin(const LevelDefinition& level, const Route& route, const CasualSkill& skill, std::uint64_t seed,
               double limit);

// A casual player of the casual skill plays the levels in order from a fresh save, retrying each
// lost level, until it is past the last one or needed more than the rule's attempts for one.
CampaignRun playCampaign(const std::vector<LevelDefinition>& levels, const std::vector<Route>& routes,
                         Spending spending, std::uint64_t seed, const PlayCheckSettings& settings);

// Checks every level, prints the table to `out` and one line per failing level to `err`; returns
// whether every level passed.
bool playCheck(const std::vector<LevelDefinition>& levels, const PlayCheckSettings& settings,
               std::ostream& out, std::ostream& err);

}  // namespace sl
