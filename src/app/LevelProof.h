// A made level is proven before it is offered: its file passes every check a level file gets, and
// the built-in player's planner wins it with the player's starting crowd, played ahead exactly as
// the game will play it (the run's seed, the level's number). A level that fails is made again
// from the next seed. Planning is bounded by its replays' cost, so a proof stays within about a
// second of one core (bench/prove_level).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Planner.h"
#include "levels/LevelGenerator.h"

namespace sl {

struct ProofRequest {
    std::uint64_t seed = 1;  // the first seed tried; then seed + 1, seed + 2, …
    int levelNumber = kFirstMadeLevelNumber;
    int crowd = 1;  // the player's starting crowd: the level must be won with it
    // The run the level will be played in: its seed and the number its level is played under
    // (the level's random sequence starts from both).
    std::uint64_t runSeed = 1;
    int playedAs = kFirstMadeLevelNumber;
    int width = 540;
    int height = 960;
    // Seeds tried before giving up. Each try is cut off by the cost budget, so this bounds the
    // whole proof too; the campaign's own draw stands in for a level none of them gave.
    int mostTries = 12;
    // Members on the roster summed over the frames of every replay of one try: about a second of
    // one core in a release build.
    double costBudget = 1.6e5;
};

struct ProvenLevel {
    bool proven = false;
    std::uint64_t seed = 0;  // the seed the level was made from
    GeneratedLevel made;
    std::string text;  // its level file
    int tries = 0;
    int survivors = 0;       // of the winning plan
    double planSeconds = 0;  // processor time of every try
    double longestTry = 0;   // processor time of the slowest try
};

ProvenLevel proveLevel(const ProofRequest& request);

// The same proof a replay at a time (see PlanSearch), for a page without threads: its result is
// proveLevel's, whatever the steps were spread over.
class LevelProver {
  public:
    explicit LevelProver(ProofRequest request) : request_(std::move(request)) {}

    // False once the proof is over; result() holds it from then on.
    bool step();
    const ProvenLevel& result() const { return out_; }
    const ProofRequest& request() const { return request_; }

  private:
    ProofRequest request_;
    ProvenLevel out_;
    std::unique_ptr<PlanSearch> search_;
    int attempt_ = 0;
    bool done_ = false;

    // Makes the level of the next seed; false when its file does not pass the checks.
    bool makeNext();
};

// The same level again from the seed it was proven with, without planning it again (a restart, a
// game resumed from the save).
ProvenLevel remakeLevel(std::uint64_t seed, int levelNumber, int crowd);

}  // namespace sl
