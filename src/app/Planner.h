// The built-in player's planning: the game is deterministic, and every level instance starts its
// random sequence from the run's seed and the level number, so a level attempt can be played
// ahead in a fresh run of its own (the level alone, a copy of the save as it stands at the start)
// and gives the same outcome in play. The planner plays the level ahead many times, one jump at a
// time: at each jump it tries aim points around each platform in reach (its middle, its sides,
// lines through the doors before it) and, where a sliding door, a lift or a swing moves near the
// jump, release moments over the mover's cycle. Each try is played out to the level's end by the
// simple choice (aim at once at the best-looking platform), so a fork is weighed by what waits
// beyond it. The best try's jump is kept and the next jump is planned from there; the plan that
// wins with the most survivors (then the quickest) is the one played.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Template.h"

namespace sl {

// One jump of a plan: how long to wait once the crowd is ready to jump, and where to aim.
struct PlannedJump {
    double wait = 0;
    glm::vec2 aim{0.0f};  // world x, z
    bool operator==(const PlannedJump&) const = default;
};

// How one attempt of a level is played: the button that starts it, when, and the jumps. Jumps
// past the end of the list take the simple choice.
struct LevelPlan {
    std::string startButton = "StartButton";
    double startAt = 0;  // seconds after the built-in player first saw the level
    std::vector<PlannedJump> jumps;
    bool operator==(const LevelPlan&) const = default;
};

// What playing a plan ahead gave.
struct PlanOutcome {
    bool won = false;
    bool lost = false;
    int survivors = 0;   // members in play at the win
    double seconds = 0;  // from the start tap to the win or the loss
    // Every jump made, the simple choices after the plan's own included: a plan that repeats
    // exactly this attempt.
    std::vector<PlannedJump> made;
    std::vector<int> crowdAtJump;                   // members in play as each jump was chosen
    std::vector<std::vector<PlannedJump>> choices;  // what could be tried at each jump
    std::vector<bool> timed;                        // whether a mover was near each jump
    // What the replay cost: members on the roster summed over its frames (a frame costs about
    // as much as the crowd is big). A replay stopped for going over its share is cut.
    double cost = 0;
    bool cut = false;

    // Won beats not won; then more survivors, then the quicker win. Among losses, the one that
    // got more jumps further with the bigger crowd.
    bool betterThan(const PlanOutcome& other) const;
};

// Everything a level attempt depends on.
struct PlanRequest {
    std::uint64_t seed = 1;
    int levelNum = 1;
    nlohmann::json prefs = nlohmann::json::object();  // the save as the attempt starts
    Template level;
    int width = 540;
    int height = 960;
    // Buttons that may start the level, the preferred first (an upgrade starts it too).
    std::vector<std::string> startButtons{"StartButton"};
    double startAt = 0;
    // Plans that lost in play: never chosen again for this attempt.
    std::vector<LevelPlan> avoid;
    double runSeconds = 120;  // a replay still going after this long counts as lost
    // The most a plan may cost, in members on the roster summed over the frames of every replay:
    // a level that asks for huge crowds is planned less far, never for minutes. At 1.2 million the
    // campaign is still won within two attempts a level, and an hour of play costs about as much a
    // minute as its first five (3 million cost 16× the first five minutes for ten times as long).
    double costBudget = 1.2e6;
};

struct PlanResult {
    LevelPlan plan;
    PlanOutcome expected;
    int replays = 0;
    int lockedReplays = 0;   // replays that neither won nor lost within the time
    double cost = 0;         // of all the replays, as the budget counts it
    double planSeconds = 0;  // processor time spent planning
    double wallSeconds = 0;  // time on the clock spent planning
};

// Plays `plan` ahead, in a run of its own, until the level is won or lost, or it has cost
// `costLimit`.
PlanOutcome playAhead(const PlanRequest& request, const LevelPlan& plan, double costLimit = 1e300);

// Searches for the best plan. Leaves the run that was active on this thread active again.
PlanResult planLevel(const PlanRequest& request);

// The same search a replay at a time, for a page that has no threads to plan on while its frames
// go on: each step plays at most one replay ahead and leaves the run that was active on this
// thread active again. Its result is planLevel's, whatever the steps were spread over.
class PlanSearch {
  public:
    explicit PlanSearch(PlanRequest request);
    ~PlanSearch();
    PlanSearch(const PlanSearch&) = delete;
    PlanSearch& operator=(const PlanSearch&) = delete;

    // False once the plan is made; result() holds it from then on.
    bool step();
    const PlanResult& result() const { return result_; }

    struct State;

  private:
    std::unique_ptr<State> state_;
    PlanResult result_;
    bool done_ = false;
};

// The jumps worth trying from where the current level's crowd stands, in `scene` (the simple
// choice first), and whether a mover is near enough for the moment to matter.
std::vector<PlannedJump> jumpChoices(Scene& scene, bool* timed = nullptr);

}  // namespace sl
