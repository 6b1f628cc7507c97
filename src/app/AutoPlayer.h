// The built-in player: buys an upgrade when it can afford one (the bigger starting crowd first;
// buying starts the level; no income on a retry), plays each level attempt by a plan made ahead (Planner.h), collects
// the payout and restarts after a loss, with a plan other than the one that lost. It can also
// play by the simple choice alone, or follow a given plan (the planner's replays). Its simple
// choice, for jumps past a plan's end and for the planner's tries, aims at once at the next
// platform ahead: at a fork the stone whose doors and occupants leave the biggest crowd, through
// the door that helps most when one is on the way. It plays through the same input a finger would.
#pragma once

#include <future>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AimDrag.h"
#include "app/Planner.h"
#include "crowd/CrowdController.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Service.h"
#include "platform/input/ScriptedInputSource.h"

namespace sl {

enum class AutoPlay {
    Plan,    // every attempt planned ahead
    Simple,  // every jump the simple choice, at once: quick to play on any level
    Follow,  // `follow` in the first level it sees, what it did recorded: a planner's replay
};

struct AutoPlayerOptions {
    AutoPlay mode = AutoPlay::Plan;
    LevelPlan follow;
    PlanOutcome* record = nullptr;
    // Plan on a thread of its own while the frames go on (a window must not freeze while a plan
    // is made). The start tap waits for the plan, so the moment depends on the machine: headless
    // runs, which must be the same every time, plan within the frame.
    bool background = false;
};

class AutoPlayer : public Service {
  public:
    explicit AutoPlayer(ScriptedInputSource& input, AutoPlayerOptions options = {})
        : input_(input), options_(std::move(options)) {}

    void frameStart(Scene& scene) override;

    // The simple choice: where the next jump should land, or nothing while there is no jump to make.
    static std::optional<glm::vec2> planJump(Scene& scene);

    // Processor seconds each plan took, in order.
    const std::vector<double>& planSeconds() const { return planSeconds_; }
    // The plan of the latest attempt, with the outcome its replay gave.
    const PlanResult& lastPlan() const { return lastPlan_; }

  private:
    // Taps the named button when it is shown and can be pressed.
    bool tap(Scene& scene, const std::string& name);
    // The named screen element, searched for in the whole scene only until it is found once and
    // again after it is destroyed: the screens live as long as the run, and a search every frame
    // costs more the more the scene holds.
    SceneObject* element(Scene& scene, const std::string& name);

    bool tappable(Scene& scene, const std::string& name);
    // Starts the level by plan: makes the plan (or takes the one to follow) and taps its button.
    bool start(Scene& scene, double now);
    // What a plan for the level being played depends on; false while there is no such level.
    bool requestFor(Scene& scene, double startAt, PlanRequest& request);
    // Seconds after which all of the level's movers are where they were; 0 when it has none or
    // the cycle is too long to wait for.
    double commonCycle(Scene& scene) const;
    void jumpWhenDue(Scene& scene, double now);

    ScriptedInputSource& input_;
    AutoPlayerOptions options_;
    std::map<std::string, Ref<SceneObject>, std::less<>> elements_;
    std::optional<AimDrag> aim_;
    double waitUntil_ = 0;

    // The level attempt being played.
    Ref<SceneObject> level_;
    Ref<CrowdController> crowd_;
    double levelSeenAt_ = 0;
    bool started_ = false;
    bool havePlan_ = false;
    std::future<PlanResult> planning_;
    double startedAt_ = 0;
    LevelPlan plan_;
    std::size_t jumpIndex_ = 0;
    double readySince_ = -1;
    PlannedJump next_;
    // Plans that lost on the level being retried.
    std::vector<LevelPlan> lost_;
    std::vector<double> planSeconds_;
    PlanResult lastPlan_;
};

}  // namespace sl
