// The levels the game makes past the last listed one, as the level manager asks for them: each
// proven before it is offered (LevelProof.h) for the crowd the player has, and kept in the save
// (its number, seed and crowd) so a restart of the game makes the same level again. A window
// proves the next level on a thread of its own while the player is on the one before, so no frame
// waits for it; a headless run proves within the frame, so its report is the same on every run.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/LevelProof.h"
#include "platform/core/Service.h"
#include "platform/core/Template.h"

namespace sl {

struct MadeLevelsSettings {
    std::uint64_t runSeed = 1;
    int width = 540;
    int height = 960;
    bool proveAhead = false;  // on a thread of its own, a level ahead
    // A level ahead as well, but on this thread, a slice in each frame (see advance): for the
    // browser page, which has no threads.
    bool proveInSlices = false;
};

class MadeLevels {
  public:
    explicit MadeLevels(const MadeLevelsSettings& settings) : settings_(settings) {}
    ~MadeLevels();
    MadeLevels(const MadeLevels&) = delete;
    MadeLevels& operator=(const MadeLevels&) = delete;

    // The level for `levelNum`, or nothing when no seed tried made one the planner wins (the
    // level manager then draws a listed level). Reads and writes the active run's save.
    std::optional<Template> levelFor(int levelNum);

    // Starts proving the level of this number ahead, for the crowd the player has now (a window
    // does this while the player is on the level before).
    void prepare(int levelNum);

    // Goes on with the proof of the level ahead for about `seconds` of the clock (at least one
    // replay), when it is proven in slices.
    void advance(double seconds);

    // The crowd the made level of this number and name asks for, or 0 for any other level.
    int crowdAskedFor(int levelNum, const std::string& name) const;

  private:
    struct Ahead {
        int levelNum = 0;
        int crowd = 0;
        std::future<ProvenLevel> proof;       // on a thread of its own
        std::unique_ptr<LevelProver> prover;  // or in slices on this one
    };

    MadeLevelsSettings settings_;
    Ahead ahead_;
    int lastNum_ = 0;
    std::string lastName_;
    int lastAsked_ = 0;

    ProofRequest requestFor(int levelNum, int crowd) const;
};

// Gives a proof in slices its share of every frame, at the frame's end: a few milliseconds, so
// the page keeps its frame rate while the next level is proven.
class MadeLevelsSlices : public Service {
  public:
    static constexpr double kSliceSeconds = 0.006;

    explicit MadeLevelsSlices(MadeLevels& levels) : levels_(levels) {}
    void frameEnd(Scene&) override { levels_.advance(kSliceSeconds); }

  private:
    MadeLevels& levels_;
};

}  // namespace sl
