#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "app/CurrentCrowd.h"
#include "crowd/CrowdController.h"
#include "crowd/CrowdRoster.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/ManagerRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIService.h"
#include "world/Door.h"
#include "world/DoorMath.h"
#include "world/FinishPlatform.h"
#include "world/Stone.h"

namespace sl {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// A finger does not tap twice in the same instant: leave the screen time to answer.
constexpr double kAfterTap = 0.4;
constexpr double kAfterJump = 0.3;

struct Platform {
    glm::vec2 at;  // x, z
    float radius;
};

float radiusOf(const SceneObject& o, float fallback) {
    const Collider* c = o.findBelow<Collider>();
    if (!c) return fallback;
    const glm::vec3 size = c->bounds().size();
    return std::max(0.5f, std::min(size.x, size.z) * 0.5f);
}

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
    if (!crowd || crowd->crowdState != CrowdState::Prepare || !crowd->crowd) return std::nullopt;
    SceneObject* level = ManagerRegistry::getManager<LevelManager>().currentLevel();
    const glm::vec3 c3 = crowd->owner().position();
    const glm::vec2 from(c3.x, c3.z);

    // The platforms ahead that the aim can reach; the nearest row of them (a fork's stones stand
    // side by side) are the choices for this jump.
    struct Choice {
        Platform platform;
        int change = 0;  // what waits on the stone: recruits join, enemies and archers cost
    };
    std::vector<Choice> ahead;
    auto consider = [&](glm::vec2 at, float radius, int change) {
        if (at.y < from.y + 0.5f) return;
        if (glm::distance(at, from) - radius * 0.5f > crowd->jumpRadius - 0.3f) return;
        ahead.push_back({Platform{at, radius}, change});
    };
    for (Stone* s : level->findAllBelow<Stone>()) {
        const glm::vec3 p = s->owner().position();
        const int change = s->haveGray ? s->grayCount : s->haveEnemy ? -s->enemyCount : 0;
        consider({p.x, p.z}, radiusOf(s->owner(), 1.5f), change);
    }
    for (FinishPlatform* e : level->findAllBelow<FinishPlatform>()) {
        const glm::vec3 p = e->owner().position();
        consider({p.x, p.z}, radiusOf(e->owner(), 3.0f) * 0.5f, 0);
    }
    if (ahead.empty()) return std::nullopt;
    float nearestZ = ahead.front().platform.at.y;
    for (const Choice& c : ahead) nearestZ = std::min(nearestZ, c.platform.at.y);
    const int people = crowd->crowd->getPeopleNum();
    // A fork is weighed by its arithmetic: the unused doors standing across the straight line to
    // each stone, in the order the jump meets them, then what waits on the stone. Ties keep the
    // stone listed first.
    auto outcome = [&](const Choice& c) {
        std::vector<const Door*> crossed;
        for (Door* d : level->findAllBelow<Door>()) {
            const glm::vec3 p = d->owner().position();
            if (d->isTrigger_ || p.z <= from.y || p.z >= c.platform.at.y) continue;
            if (std::abs(xAt(from, c.platform.at, p.z) - p.x) < radiusOf(d->owner(), 1.2f))
                crossed.push_back(d);
        }
        std::sort(crossed.begin(), crossed.end(), [](const Door* a, const Door* b) {
            return a->owner().position().z < b->owner().position().z;
        });
        int n = people;
        for (const Door* d : crossed) n = crowdAfterDoor(d->doorMath, d->count, n);
        return n + c.change;
    };
    std::optional<Platform> next;
    int bestOutcome = std::numeric_limits<int>::min();
    for (const Choice& c : ahead) {
        if (c.platform.at.y > nearestZ + 1.5f) continue;
        const int o = outcome(c);
        if (o > bestOutcome) bestOutcome = o, next = c.platform;
    }

    // Pull the landing point inside the jump radius along the same line.
    auto reachable = [&](glm::vec2 p) {
        const glm::vec2 d = p - from;
        const float limit = crowd->jumpRadius - 0.3f;
        return glm::length(d) > limit ? from + glm::normalize(d) * limit : p;
    };
    glm::vec2 goal = reachable(next->at);

    // Doors on the way: go through the one that leaves the biggest crowd, keeping the landing
    // point on the platform; when every door hurts, pass beside them.
    int best = people;
    std::optional<glm::vec2> through;
    std::vector<const Door*> onTheWay;
    for (Door* d : level->findAllBelow<Door>()) {
        const glm::vec3 p = d->owner().position();
        if (d->isTrigger_ || p.z <= from.y || p.z >= next->at.y) continue;
        onTheWay.push_back(d);
        const int after = crowdAfterDoor(d->doorMath, d->count, people);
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
            const float halfWidth = radiusOf(d->owner(), 1.2f);
            hits |= crowdAfterDoor(d->doorMath, d->count, people) < people &&
                    std::abs(xAt(from, candidate, p.z) - p.x) < halfWidth + 0.3f;
        }
        if (!hits) return candidate;
    }
    return goal;
}

void AutoPlayer::frameStart(Scene& scene) {
    const double now = scene.clock().time();
    if (aim_) {
        if (!aim_->step(scene, input_)) return;
        aim_.reset();
        waitUntil_ = now + kAfterJump;
        return;
    }
    if (now < waitUntil_) return;
    const auto& game = ManagerRegistry::getManager<GameManager>();
    if (tap(scene, "RestartButton") || tap(scene, "NextLevelButton")) return;
    if (game.gameState != GameState::Gaming) {
        // The upgrades start the level too; the bigger crowd first, it wins levels.
        if (game.gameState == GameState::Ready &&
            (tap(scene, "InitPeopleButton") || tap(scene, "IncomeButton") || tap(scene, "StartButton")))
            return;
        return;
    }
    if (const auto goal = planJump(scene)) {
        aim_.emplace(*goal);
        aim_->step(scene, input_);
    }
}

}  // namespace sl
