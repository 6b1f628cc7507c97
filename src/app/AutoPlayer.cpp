#include "app/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <numeric>
#include <vector>

#include "app/CurrentCrowd.h"
#include "app/PlayerTiming.h"
#include "crowd/CrowdController.h"
#include "crowd/CrowdRoster.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/DataStore.h"
#include "framework/ManagerRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIResources.h"
#include "platform/ui/UIService.h"
#include "world/Door.h"
#include "world/DoorMath.h"
#include "world/ObstacleCycle.h"
#include "world/PlatformsInReach.h"
#include "world/Stone.h"

namespace sl {
namespace {

using namespace player_timing;

constexpr double kAfterJump = 0.3;
// The longest common cycle of a level's movers worth waiting for.
constexpr long kLongestCommonCycleFrames = 60 * 60;

// The x at which the straight line from `from` to `to` (x, z) crosses depth z.
float xAt(glm::vec2 from, glm::vec2 to, float z) {
    if (std::abs(to.y - from.y) < 1e-5f) return from.x;
    return from.x + (to.x - from.x) * (z - from.y) / (to.y - from.y);
}

}  // namespace

SceneObject* AutoPlayer::element(Scene& scene, const std::string& name) {
    Ref<SceneObject>& known = elements_[name];
    // A renamed object is no longer the element asked for.
    if (!known || known->name() != name) known = scene.findObject(name);
    return known.get();
}

bool AutoPlayer::tap(Scene& scene, const std::string& name) {
    SceneObject* element = this->element(scene, name);
    auto* ui = scene.findService<UIService>();
    if (!element || !ui || !element->active()) return false;
    const Button* button = element->find<Button>();
    if (button && !button->interactable()) return false;
    const double now = scene.clock().time();
    const glm::vec2 at = ui->screenCenter(scene, *element);
    input_.press(now, at);
    input_.release(now + kFrame, at);
    waitUntil_ = now + kAfterTap;
    return true;
}

std::optional<glm::vec2> AutoPlayer::planJump(Scene&) {
    CrowdController* crowd = currentCrowd();
    if (!crowd || crowd->state() != CrowdState::Prepare || !crowd->roster()) return std::nullopt;
    SceneObject* level = ManagerRegistry::getManager<LevelManager>().currentLevel();
    const glm::vec3 c3 = crowd->owner().position();
    const glm::vec2 from(c3.x, c3.z);

    // The platforms ahead that the aim can reach; the nearest row of them (a fork's stones stand
    // side by side) are the choices for this jump.
    struct Choice {
        PlatformInReach platform;
        int change = 0;  // what waits on the stone: recruits join, enemies and archers cost
    };
    std::vector<Choice> ahead;
    const float reach = aimReach(crowd->tuning().jumpRadius);
    for (const PlatformInReach& p : platformsInReach(*level, from, reach)) {
        const Stone* s = p.stone;
        const int change = !s                        ? 0
                           : s->tuning().hasRecruits ? s->tuning().recruitCount
                           : s->tuning().hasEnemies  ? -s->tuning().enemyCount
                                                     : 0;
        ahead.push_back({p, change});
    }
    if (ahead.empty()) return std::nullopt;
    float nearestZ = ahead.front().platform.at.y;
    for (const Choice& c : ahead) nearestZ = std::min(nearestZ, c.platform.at.y);
    const int people = crowd->roster()->pruneAndCount();
    // A fork is weighed by its arithmetic: the unused doors standing across the straight line to
    // each stone, in the order the jump meets them, then what waits on the stone. Ties keep the
    // stone listed first.
    auto outcome = [&](const Choice& c) {
        std::vector<const Door*> crossed;
        for (Door* d : level->findAllBelow<Door>()) {
            const glm::vec3 p = d->owner().position();
            if (d->used() || p.z <= from.y || p.z >= c.platform.at.y) continue;
            if (std::abs(xAt(from, c.platform.at, p.z) - p.x) < footprintRadius(d->owner(), 1.2f))
                crossed.push_back(d);
        }
        std::sort(crossed.begin(), crossed.end(), [](const Door* a, const Door* b) {
            return a->owner().position().z < b->owner().position().z;
        });
        int n = people;
        for (const Door* d : crossed) n = crowdAfterDoor(d->tuning().operation, d->tuning().number, n);
        return n + c.change;
    };
    std::optional<PlatformInReach> next;
    int bestOutcome = std::numeric_limits<int>::min();
    for (const Choice& c : ahead) {
        if (c.platform.at.y > nearestZ + 1.5f) continue;
        const int o = outcome(c);
        if (o > bestOutcome) bestOutcome = o, next = c.platform;
    }

    // Pull the landing point inside the jump radius along the same line.
    auto reachable = [&](glm::vec2 p) { return pulledIntoReach(from, p, reach); };
    glm::vec2 goal = reachable(next->at);

    // Doors on the way: go through the one that leaves the biggest crowd, keeping the landing
    // point on the platform; when every door hurts, pass beside them.
    int best = people;
    std::optional<glm::vec2> through;
    std::vector<const Door*> onTheWay;
    for (Door* d : level->findAllBelow<Door>()) {
        const glm::vec3 p = d->owner().position();
        if (d->used() || p.z <= from.y || p.z >= next->at.y) continue;
        onTheWay.push_back(d);
        const int after = crowdAfterDoor(d->tuning().operation, d->tuning().number, people);
        if (after <= best) continue;
        // Aim so the line from the crowd crosses the door's middle.
        const glm::vec2 aimed{from.x + (p.x - from.x) * (next->at.y - from.y) / (p.z - from.y), next->at.y};
        if (glm::distance(aimed, next->at) > next->radius * 0.7f) continue;
        best = after;
        through = reachable(aimed);
    }
    if (through) return through;
    for (float side : {0.0f, -0.6f, 0.6f}) {
        const glm::vec2 candidate = reachable(next->at + glm::vec2(side * next->radius, 0));
        bool hits = false;
        for (const Door* d : onTheWay) {
            const glm::vec3 p = d->owner().position();
            const float halfWidth = footprintRadius(d->owner(), 1.2f);
            hits |= crowdAfterDoor(d->tuning().operation, d->tuning().number, people) < people &&
                    std::abs(xAt(from, candidate, p.z) - p.x) < halfWidth + 0.3f;
        }
        if (!hits) return candidate;
    }
    return goal;
}

bool AutoPlayer::tappable(Scene& scene, const std::string& name) {
    SceneObject* element = this->element(scene, name);
    if (!element || !element->active()) return false;
    const Button* button = element->find<Button>();
    return !button || button->interactable();
}

bool AutoPlayer::start(Scene& scene, double now) {
    const double sinceSeen = now - levelSeenAt_;
    if (options_.mode == AutoPlay::Simple) {
        // The upgrades start the level too; the bigger crowd first, it wins levels.
        started_ = tap(scene, "InitPeopleButton") || tap(scene, "IncomeButton") || tap(scene, "StartButton");
        return started_;
    }
    if (options_.mode == AutoPlay::Follow) {
        plan_ = options_.follow;
        if (sinceSeen + 1e-6 < plan_.startAt) return false;
        if (!tap(scene, plan_.startButton)) return false;
        started_ = true;
        return true;
    }
    if (!havePlan_) {
        if (!planning_.valid()) {
            if (!tappable(scene, "StartButton")) return false;
            PlanRequest request;
            if (!requestFor(scene, sinceSeen, request)) return false;
            if (options_.background) {
                // Whatever the replays read of the shared resources is built here, before the
                // thread starts, so the two threads only ever read it.
                UIResources::shared().font();
                UIResources::shared().sprites();
                planning_ = std::async(std::launch::async, [request] { return planLevel(request); });
                return false;
            }
            lastPlan_ = planLevel(request);
        } else {
            if (planning_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
            lastPlan_ = planning_.get();
            // A plan that came late was timed for a start already past. The level's movers repeat
            // themselves, so it holds again a whole number of their common cycles later.
            if (sinceSeen > lastPlan_.plan.startAt) {
                const double cycle = commonCycle(scene);
                if (cycle > 0)
                    lastPlan_.plan.startAt += std::ceil((sinceSeen - lastPlan_.plan.startAt) / cycle) * cycle;
            }
        }
        havePlan_ = true;
        planSeconds_.push_back(lastPlan_.planSeconds);
        plan_ = lastPlan_.plan;
    }
    if (sinceSeen + 1e-6 < plan_.startAt) return false;
    if (!tap(scene, plan_.startButton)) return false;
    started_ = true;
    return true;
}

double AutoPlayer::commonCycle(Scene&) const {
    if (!level_) return 0;
    std::vector<double> cycles;
    for (const Door* d : level_->findAllBelow<Door>())
        if (d->slides()) cycles.push_back(d->cycleSeconds());
    for (const ObstacleCycle* o : level_->findAllBelow<ObstacleCycle>()) cycles.push_back(o->cycleSeconds());
    long frames = 1;
    for (const double c : cycles) {
        const long f = std::max(1L, std::lround(c / kFrame));
        frames = std::lcm(frames, f);
        if (frames > kLongestCommonCycleFrames) return 0;
    }
    return cycles.empty() ? 0 : static_cast<double>(frames) * kFrame;
}

bool AutoPlayer::requestFor(Scene& scene, double startAt, PlanRequest& request) {
    request.seed = scene.seed();
    auto& levels = ManagerRegistry::getManager<LevelManager>();
    request.levelNum = levels.levelNum();
    request.prefs = DataStore::Store().content();
    // The level's own template: a listed one, or one the game made past the list.
    if (!level_ || levels.currentTemplate().name != level_->name()) return false;
    request.level = levels.currentTemplate();
    if (const auto* ui = scene.findService<UIService>()) {
        request.width = ui->screenSize().x;
        request.height = ui->screenSize().y;
    }
    // The upgrades start the level too: the bigger starting crowd first, it wins levels; the plan
    // tries the others when the first cannot win. A retry buys no income: a lost level pays
    // nothing, and income bought at every retry drains the coins the bigger crowd needs.
    request.startButtons.clear();
    for (const char* button : {"InitPeopleButton", "IncomeButton"})
        if (tappable(scene, button) && (lost_.empty() || std::string(button) != "IncomeButton"))
            request.startButtons.push_back(button);
    request.startButtons.push_back("StartButton");
    request.startAt = startAt;
    request.avoid = lost_;
    return true;
}

void AutoPlayer::jumpWhenDue(Scene& scene, double now) {
    // Found once an attempt: the level's objects do not change.
    if (!crowd_) crowd_ = currentCrowd();
    CrowdController* crowd = crowd_.get();
    if (!crowd || crowd->state() != CrowdState::Prepare) {
        readySince_ = -1;
        return;
    }
    if (readySince_ < 0) {
        // The crowd has just become ready: the next jump is the plan's, or the simple choice.
        if (jumpIndex_ < plan_.jumps.size()) {
            next_ = plan_.jumps[jumpIndex_];
        } else {
            const auto goal = planJump(scene);
            if (!goal) return;
            next_ = {0.0, *goal};
        }
        readySince_ = now;
        if (PlanOutcome* record = options_.record) {
            bool timed = false;
            record->choices.push_back(jumpChoices(scene, &timed));
            record->timed.push_back(timed);
            record->crowdAtJump.push_back(crowd->roster() ? crowd->roster()->livingCount() : 0);
        }
    }
    if (now + 1e-6 < readySince_ + next_.wait) return;
    if (PlanOutcome* record = options_.record) record->made.push_back(next_);
    ++jumpIndex_;
    readySince_ = -1;
    aim_.emplace(next_.aim);
    aim_->step(scene, input_);
}

void AutoPlayer::frameStart(Scene& scene) {
    const double now = scene.clock().time();
    SceneObject* level = ManagerRegistry::getManager<LevelManager>().currentLevel();
    if (level != level_.get()) {
        // A new attempt: a level won or lost is never seen again, a retry is a new instance.
        level_ = level;
        levelSeenAt_ = now;
        crowd_ = nullptr;
        started_ = false;
        havePlan_ = false;
        plan_ = {};
        jumpIndex_ = 0;
        readySince_ = -1;
    }
    if (aim_) {
        if (!aim_->step(scene, input_)) return;
        aim_.reset();
        waitUntil_ = now + kAfterJump;
        return;
    }
    if (now < waitUntil_) return;
    const auto& game = ManagerRegistry::getManager<GameManager>();
    if (options_.mode != AutoPlay::Follow) {
        const LevelPlan played = plan_;
        if (tap(scene, "RestartButton")) {
            lost_.push_back(played);
            return;
        }
        if (tap(scene, "NextLevelButton")) {
            lost_.clear();
            return;
        }
    }
    // A start tap the screen did not take is tried again.
    if (game.state() == GameState::Ready && started_ && now - startedAt_ > kStartAnswer) started_ = false;
    if (game.state() == GameState::Ready && !started_) {
        if (start(scene, now)) startedAt_ = now;
        return;
    }
    if (game.state() == GameState::Gaming && started_) jumpWhenDue(scene, now);
}

}  // namespace sl
