#include "app/Planner.h"

#include "app/Steps.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <glm/geometric.hpp>
#include <memory>
#include <optional>

#include "app/AutoPlayer.h"
#include "app/CurrentCrowd.h"
#include "app/GameRun.h"
#include "crowd/CrowdController.h"
#include "crowd/CrowdRoster.h"
#include "flow/LevelManager.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"
#include "platform/core/RunContext.h"
#include "platform/prefs/Prefs.h"
#include "world/Door.h"
#include "world/ObstacleCycle.h"
#include "world/PlatformsInReach.h"

namespace sl {
namespace {

// Release moments tried over a mover's cycle, and the longest cycle spread over them: a mover
// slower than this is timed no finer.
constexpr int kMoments = 6;
constexpr double kLongestCycle = 8.0;
// Aims tried at every moment of a timed jump, the best of those tried at once.
constexpr std::size_t kTimedAims = 2;
// Replays one plan may cost at most: a level beyond it plays the best found so far.
constexpr int kReplayBudget = 400;
constexpr int kMostJumps = 60;

std::shared_ptr<Prefs> copyOf(const nlohmann::json& content) {
    // Memory only: a replay never writes the player's save. It holds the content as it is, so every
    // value reads as in play, and it keeps quiet: a faulty value was told once by the run it came
    // from, and hundreds of replays would tell it again each.
    return std::make_shared<Prefs>(Prefs::inMemory(content, [](const std::string&) {}));
}

// A plan that repeats a replay exactly.
LevelPlan planOf(const LevelPlan& started, const PlanOutcome& outcome) {
    LevelPlan plan = started;
    plan.jumps = outcome.made;
    return plan;
}

bool startsWith(const std::vector<PlannedJump>& whole, const std::vector<PlannedJump>& part) {
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// Replays already played. A plan whose jumps begin with a replay's plan and go on as that replay
// went on (by the simple choice) is that replay again: the game is deterministic.
class Replays {
  public:
    explicit Replays(const PlanRequest& request) : request_(request) {}

    const PlanOutcome& play(const LevelPlan& plan) {
        for (const Tried& t : tried_)
            if (t.plan.startButton == plan.startButton && t.plan.startAt == plan.startAt &&
                t.plan.jumps.size() <= plan.jumps.size() && startsWith(t.outcome.made, plan.jumps) &&
                startsWith(plan.jumps, t.plan.jumps))
                return t.outcome;
        // The first replay may use the whole budget; later ones what is left of it.
        tried_.push_back({plan, playAhead(request_, plan, std::max(request_.costBudget - spentCost_, 0.0))});
        spentCost_ += tried_.back().outcome.cost;
        return tried_.back().outcome;
    }
    int count() const { return static_cast<int>(tried_.size()); }
    int locked() const {
        return static_cast<int>(std::count_if(tried_.begin(), tried_.end(), [](const Tried& t) {
            return !t.outcome.won && !t.outcome.lost && !t.outcome.cut;
        }));
    }
    double cost() const { return spentCost_; }
    bool spent() const { return count() >= kReplayBudget || spentCost_ >= request_.costBudget; }

    // The best outcome played whose plan did not lose in play.
    std::optional<std::pair<LevelPlan, PlanOutcome>> best() const {
        std::optional<std::pair<LevelPlan, PlanOutcome>> found;
        for (const Tried& t : tried_) {
            const LevelPlan plan = planOf(t.plan, t.outcome);
            if (std::find(request_.avoid.begin(), request_.avoid.end(), plan) != request_.avoid.end())
                continue;
            // A replay cut short says nothing of how its plan ends: any other comes first.
            const bool better = !found || (found->second.cut && !t.outcome.cut) ||
                                (t.outcome.cut == found->second.cut && t.outcome.betterThan(found->second));
            if (better) found = {{plan, t.outcome}};
        }
        return found;
    }

  private:
    struct Tried {
        LevelPlan plan;
        PlanOutcome outcome;
    };
    const PlanRequest& request_;
    std::vector<Tried> tried_;
    double spentCost_ = 0;
};

// Plans the level started by `button`, one jump after another, stopping after every replay.
Steps search(Replays& replays, const PlanRequest& request, const std::string& button) {
    LevelPlan plan{button, request.startAt, {}};
    PlanOutcome current = replays.play(plan);
    co_yield 0;
    for (std::size_t k = 0; k < current.made.size() && k < current.choices.size() && !replays.spent() &&
                            static_cast<int>(k) < kMostJumps;
         ++k) {
        const std::vector<PlannedJump>& choices = current.choices[k];
        // Nothing to weigh: the simple choice is the only one.
        if (choices.size() <= 1 && !(k < current.timed.size() && current.timed[k])) {
            plan.jumps.push_back(current.made[k]);
            continue;
        }
        PlanOutcome best = current;
        std::vector<std::pair<glm::vec2, PlanOutcome>> byAim;
        auto tryJump = [&](const PlannedJump& jump) {
            LevelPlan tried = plan;
            tried.jumps.push_back(jump);
            const PlanOutcome& o = replays.play(tried);
            if (o.betterThan(best)) best = o;
            return o;
        };
        // Every aim at once first; then, where a mover is near, every moment for the best aims.
        byAim.emplace_back(current.made[k].aim, current);
        for (const PlannedJump& c : choices) {
            if (c.wait != 0 || c.aim == current.made[k].aim || replays.spent()) continue;
            byAim.emplace_back(c.aim, tryJump(c));
            co_yield 0;
        }
        if (k < current.timed.size() && current.timed[k]) {
            std::stable_sort(byAim.begin(), byAim.end(),
                             [](const auto& a, const auto& b) { return a.second.betterThan(b.second); });
            for (std::size_t a = 0; a < std::min(kTimedAims, byAim.size()); ++a)
                for (const PlannedJump& c : choices)
                    if (c.wait != 0 && c.aim == byAim[a].first && !replays.spent()) {
                        tryJump(c);
                        co_yield 0;
                    }
        }
        if (best.made.size() <= k) break;
        plan.jumps.push_back(best.made[k]);
        current = best;
    }
}

}  // namespace

bool PlanOutcome::betterThan(const PlanOutcome& other) const {
    if (won != other.won) return won;
    if (won) {
        if (survivors != other.survivors) return survivors > other.survivors;
        return seconds < other.seconds - 1e-9;
    }
    if (made.size() != other.made.size()) return made.size() > other.made.size();
    const int mine = crowdAtJump.empty() ? 0 : crowdAtJump.back();
    const int theirs = other.crowdAtJump.empty() ? 0 : other.crowdAtJump.back();
    if (mine != theirs) return mine > theirs;
    // A loss that came later held out longer.
    return seconds > other.seconds + 1e-9;
}

PlanOutcome playAhead(const PlanRequest& request, const LevelPlan& plan, double costLimit) {
    GameRunSettings settings;
    settings.seed = request.seed;
    settings.prefs = copyOf(request.prefs);
    // The level alone: whatever its number, a single template is the one played, and the random
    // sequence starts from the number as in play.
    settings.prefs->setInt("LevelNum", request.levelNum);
    settings.levels = {request.level};
    settings.width = request.width;
    settings.height = request.height;
    settings.sound = false;
    PlanOutcome outcome;
    GameRun run(settings);
    AutoPlayerOptions options;
    options.mode = AutoPlay::Follow;
    options.follow = plan;
    options.record = &outcome;
    run.playAutomatically(options);
    double started = -1;
    const Clock& clock = run.scene().clock();
    const CrowdController* crowd = nullptr;
    while (clock.time() < request.runSeconds) {
        run.frame();
        if (!crowd) crowd = currentCrowd();
        outcome.cost +=
            1.0 + (crowd && crowd->roster() ? static_cast<double>(crowd->roster()->members.size()) : 0.0);
        if (outcome.cost > costLimit) {
            outcome.cut = true;
            break;
        }
        if (started < 0 && run.eventCount(EventCode::GameStart) > 0) started = clock.time();
        outcome.won = run.eventCount(EventCode::Win) > 0;
        outcome.lost = run.eventCount(EventCode::Fail) > 0;
        if (outcome.won || outcome.lost) break;
    }
    run.activate();
    if (const CrowdController* c = currentCrowd(); c && c->roster())
        outcome.survivors = outcome.won ? c->roster()->livingCount() : 0;
    outcome.seconds = clock.time() - std::max(0.0, started);
    return outcome;
}

struct PlanSearch::State {
    explicit State(PlanRequest r) : request(std::move(r)), replays(request) {}
    PlanRequest request;
    Replays replays;
    Steps steps;
};

namespace {

// Every start button in turn, until one gives a win or the budget is spent.
Steps searchEveryButton(PlanSearch::State& state) {
    for (const std::string& button : state.request.startButtons) {
        Steps buttonSearch = search(state.replays, state.request, button);
        while (buttonSearch.step()) co_yield 0;
        const auto best = state.replays.best();
        if ((best && best->second.won) || state.replays.spent()) break;
    }
}

}  // namespace

PlanSearch::PlanSearch(PlanRequest request) : state_(std::make_unique<State>(std::move(request))) {
    state_->steps = searchEveryButton(*state_);
}

PlanSearch::~PlanSearch() = default;

bool PlanSearch::step() {
    if (done_) return false;
    RunContext* active = RunContext::current();
    const std::clock_t began = std::clock();
    const auto wallBegan = std::chrono::steady_clock::now();
    const bool more = state_->steps.step();
    result_.planSeconds += static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
    result_.wallSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegan).count();
    if (active) active->activate();
    if (more) return true;
    done_ = true;
    const PlanRequest& request = state_->request;
    const Replays& replays = state_->replays;
    if (const auto best = replays.best()) {
        result_.plan = best->first;
        result_.expected = best->second;
    } else {
        // Every plan played lost in play already: the simple choice, and a different moment.
        result_.plan = {
            request.startButtons.empty() ? std::string("StartButton") : request.startButtons.front(),
            request.startAt + 0.1 * static_cast<double>(request.avoid.size()),
            {}};
    }
    result_.replays = replays.count();
    result_.lockedReplays = replays.locked();
    result_.cost = replays.cost();
    return false;
}

PlanResult planLevel(const PlanRequest& request) {
    PlanSearch search(request);
    while (search.step()) {
    }
    return search.result();
}

std::vector<PlannedJump> jumpChoices(Scene& scene, bool* timed) {
    std::vector<PlannedJump> choices;
    if (timed) *timed = false;
    CrowdController* crowd = currentCrowd();
    SceneObject* level = ManagerRegistry::getManager<LevelManager>().currentLevel();
    if (!crowd || !level) return choices;
    const glm::vec3 c3 = crowd->owner().position();
    const glm::vec2 from(c3.x, c3.z);
    const float reach = aimReach(crowd->tuning().jumpRadius);
    auto reachable = [&](glm::vec2 p) { return pulledIntoReach(from, p, reach); };

    // The tries keep clear of a stone's rim, where the simple choice may land.
    const std::vector<PlatformInReach> ahead = platformsInReach(*level, from, reach, 0.8f);

    // What moves near the jumps, and the longest cycle among them.
    double cycle = 0;
    float farthest = from.y;
    for (const PlatformInReach& p : ahead) farthest = std::max(farthest, p.at.y + p.radius);
    auto near = [&](const SceneObject& o) {
        const float z = o.position().z;
        return z > from.y - 1.5f && z < farthest + 1.5f;
    };
    for (Door* d : level->findAllBelow<Door>())
        if (d->slides() && !d->used() && near(d->owner())) cycle = std::max(cycle, d->cycleSeconds());
    for (ObstacleCycle* o : level->findAllBelow<ObstacleCycle>())
        if (near(o->owner())) cycle = std::max(cycle, o->cycleSeconds());
    cycle = std::min(cycle, kLongestCycle);
    if (timed) *timed = cycle > 0;

    std::vector<glm::vec2> aims;
    auto add = [&](glm::vec2 aim, const PlatformInReach& p) {
        aim = reachable(aim);
        if (glm::distance(aim, p.at) > p.radius) return;  // it would land in the water
        for (const glm::vec2& a : aims)
            if (glm::distance(a, aim) < 0.1f) return;
        aims.push_back(aim);
    };
    if (const auto simple = AutoPlayer::planJump(scene)) aims.push_back(*simple);
    std::vector<const Door*> doors;
    for (Door* d : level->findAllBelow<Door>())
        if (!d->used()) doors.push_back(d);
    for (const PlatformInReach& p : ahead) {
        add(p.at, p);
        // A jump lands on the platform's places wherever the aim is on it: only the doors on the
        // way make the aim matter. Lines through the still ones, and the platform's two sides.
        bool doorOnTheWay = false;
        for (const Door* d : doors) {
            const glm::vec3 q = d->owner().position();
            if (q.z <= from.y || q.z >= p.at.y) continue;
            doorOnTheWay = true;
            if (!d->slides()) add({from.x + (q.x - from.x) * (p.at.y - from.y) / (q.z - from.y), p.at.y}, p);
        }
        if (!doorOnTheWay) continue;
        add(p.at + glm::vec2(-0.6f * p.radius, 0), p);
        add(p.at + glm::vec2(0.6f * p.radius, 0), p);
    }
    for (const glm::vec2& aim : aims) {
        choices.push_back({0.0, aim});
        if (cycle > 0)
            for (int i = 1; i < kMoments; ++i) choices.push_back({cycle * i / kMoments, aim});
    }
    return choices;
}

}  // namespace sl
