#include "app/CasualPlayer.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CurrentCrowd.h"
#include "app/PlayerTiming.h"
#include "crowd/CrowdController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/ManagerRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIService.h"
#include "world/PlatformsInReach.h"

namespace sl {
namespace {

using namespace player_timing;

// The stones of one row (a fork's sides) stand this near each other in depth.
constexpr float kRowDepth = 1.5f;

}  // namespace

std::string spendingName(Spending spending) {
    switch (spending) {
        case Spending::CrowdFirst:
            return "crowd-first";
        case Spending::IncomeFirst:
            return "income-first";
        case Spending::Saver:
            return "saver";
    }
    return "unknown";
}

bool CasualPlayer::tap(Scene& scene, const std::string& name) {
    // Searched for in the whole scene only until found, and again once destroyed: the screens
    // live as long as the run, and a search every frame costs more the more the scene holds.
    Ref<SceneObject>& known = elements_[name];
    if (!known) known = scene.findObject(name);
    SceneObject* element = known.get();
    auto* ui = scene.findService<UIService>();
    if (!element || !ui || !element->active()) return false;
    if (const Button* button = element->find<Button>(); button && !button->interactable()) return false;
    const double now = scene.clock().time();
    const glm::vec2 at = ui->screenCenter(scene, *element);
    input_.press(now, at);
    input_.release(now + kFrame, at);
    waitUntil_ = now + kAfterTap;
    return true;
}

std::optional<glm::vec2> CasualPlayer::chooseAim(Scene& scene) {
    CrowdController* crowd = currentCrowd();
    SceneObject* level = ManagerRegistry::getManager<LevelManager>().currentLevel();
    if (!crowd || !level) return std::nullopt;
    const glm::vec3 c3 = crowd->owner().position();
    const glm::vec2 from(c3.x, c3.z);
    const float reach = aimReach(crowd->tuning().jumpRadius);
    std::vector<PlatformInReach> row = platformsInReach(*level, from, reach);
    if (row.empty()) return std::nullopt;
    float nearestZ = row.front().at.y;
    for (const PlatformInReach& p : row) nearestZ = std::min(nearestZ, p.at.y);
    std::erase_if(row, [&](const PlatformInReach& p) { return p.at.y > nearestZ + kRowDepth; });

    // The right side is the route's; off the route, the one the built-in player's simple choice
    // lands on (the doors' arithmetic). The player reads it right by chance, and otherwise takes
    // one of the others.
    std::size_t right = 0;
    bool onRoute = false;
    if (const auto route = options_.routes.find(level->name()); route != options_.routes.end()) {
        for (std::size_t i = 0; i < row.size() && !onRoute; ++i)
            for (const glm::vec2& stop : route->second)
                if (glm::distance(stop, row[i].at) < 0.5f) right = i, onRoute = true;
    }
    const auto best = onRoute ? std::nullopt : AutoPlayer::planJump(scene);
    if (best) {
        float nearest = 1e30f;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const float d = glm::distance(row[i].at, *best);
            if (d < nearest) nearest = d, right = i;
        }
    }
    std::size_t chosen = right;
    if (row.size() > 1 && std::bernoulli_distribution(1.0 - options_.skill.readsRight)(random_)) {
        chosen = std::uniform_int_distribution<std::size_t>(0, row.size() - 2)(random_);
        if (chosen >= right) ++chosen;
    }
    std::normal_distribution<float> error(0.0f, options_.skill.aimError);
    const float dx = error(random_), dz = error(random_);
    return pulledIntoReach(from, row[chosen].at + glm::vec2(dx, dz), reach);
}

void CasualPlayer::frameStart(Scene& scene) {
    const double now = scene.clock().time();
    if (aim_) {
        if (aim_->step(scene, input_)) aim_.reset(), waitUntil_ = now + 0.3;
        return;
    }
    if (now < waitUntil_) return;
    if (tap(scene, "RestartButton") || tap(scene, "NextLevelButton")) {
        started_ = false;
        jumpAt_ = -1;
        return;
    }
    const auto& game = ManagerRegistry::getManager<GameManager>();
    if (game.state() == GameState::Ready && started_ && now - startedAt_ > kStartAnswer) started_ = false;
    if (game.state() == GameState::Ready && !started_) {
        // One purchase a level start, and the purchase starts the level, as a tap on the hint does.
        const char* crowdFirst[] = {"InitPeopleButton", "IncomeButton", "StartButton"};
        const char* incomeFirst[] = {"IncomeButton", "InitPeopleButton", "StartButton"};
        const char* saver[] = {"InitPeopleButton", "StartButton", "StartButton"};
        const char** order = options_.spending == Spending::CrowdFirst    ? crowdFirst
                             : options_.spending == Spending::IncomeFirst ? incomeFirst
                                                                          : saver;
        for (int i = 0; i < 3 && !started_; ++i) started_ = tap(scene, order[i]);
        if (started_) {
            startedAt_ = now;
            ++attempts_[ManagerRegistry::getManager<LevelManager>().levelNum()];
        }
        return;
    }
    if (game.state() != GameState::Gaming || !started_) return;
    const CrowdController* crowd = currentCrowd();
    if (!crowd || crowd->state() != CrowdState::Prepare) {
        jumpAt_ = -1;
        return;
    }
    if (jumpAt_ < 0) {
        const auto aim = chooseAim(scene);
        if (!aim) return;
        next_ = *aim;
        jumpAt_ = now + std::uniform_real_distribution<double>(0.3, 1.5)(random_);
    }
    if (now + 1e-6 < jumpAt_) return;
    jumpAt_ = -1;
    aim_.emplace(next_);
    aim_->step(scene, input_);
}

}  // namespace sl
