// The shipped campaign as a player meets it from a fresh save: before each level the player buys
// what the start panel offers at the game's own prices (one purchase a level start, the bigger
// starting crowd whenever it is affordable, else income), the built-in player plans and wins the
// level with the crowd bought so far, and the win pays the lower of the payouts it can draw.
#pragma once

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/AimDrag.h"
#include "app/CurrentCrowd.h"
#include "app/GameRun.h"
#include "app/Planner.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "crowd/CrowdController.h"
#include "framework/NameCode.h"
#include "levels/LevelCheck.h"
#include "levels/LevelLoader.h"
#include "rules/Economy.h"

namespace campaign_play {

using namespace sl;

inline const std::vector<LevelDefinition>& campaign() {
    static const std::vector<LevelDefinition> levels = loadLevels(STONELEAP_LEVELS_DIR);
    return levels;
}

struct Wallet {
    int coins = 0;
    int crowd = economy::kFirstLevel, crowdPrice = economy::kFirstCrowdPrice;
    int income = economy::kFirstLevel, incomePrice = economy::kFirstIncomePrice;
    void spendGreedily() {
        if (coins >= crowdPrice) {
            coins -= crowdPrice, ++crowd, crowdPrice = economy::crowdPriceAfter(crowdPrice);
        } else if (coins >= incomePrice) {
            coins -= incomePrice, ++income, incomePrice = economy::incomePriceAfter(incomePrice, income);
        }
    }
    // The level-complete panel counts no income until some has been bought: its stored level reads
    // 0 while absent.
    void collect(int survivors) {
        const int bonus = income > economy::kFirstLevel ? income : 0;
        coins += economy::levelPayout(survivors, economy::kFewestCoinsEach, bonus);
    }
};

struct PlayedLevel {
    const LevelDefinition* level = nullptr;
    int crowd = 0;   // bought before the level
    int income = 0;  // likewise
    PlanRequest request;
    PlanResult plan;
};

// A level attempt with a starting crowd of `crowd`, as the built-in player plans it.
inline PlanRequest attempt(const LevelDefinition& level, int levelNum, int crowd) {
    PlanRequest request;
    request.levelNum = levelNum;
    request.prefs = {{NameCode::initPeopleNum, crowd}};
    request.level = buildLevelTemplate(level);
    return request;
}

// The first `count` levels in play order. A level the built-in player does not win ends the walk:
// the coins it would have paid are unknown.
inline std::vector<PlayedLevel> playCampaign(std::size_t count) {
    std::vector<PlayedLevel> played;
    Wallet wallet;
    for (std::size_t i = 0; i < count && i < campaign().size(); ++i) {
        wallet.spendGreedily();
        PlayedLevel p{&campaign()[i],
                      wallet.crowd,
                      wallet.income,
                      attempt(campaign()[i], int(i) + 1, wallet.crowd),
                      {}};
        p.plan = planLevel(p.request);
        played.push_back(p);
        if (!p.plan.expected.won) break;
        wallet.collect(p.plan.expected.survivors);
    }
    return played;
}

// A player who never weighs a choice: a steady second after each landing it aims at the middle
// of the nearest platform ahead that the crowd can reach (the first listed of equals), whatever
// doors, occupants or obstacles lie on the way. Whether it loses.
inline bool aimingStraightLoses(const LevelDefinition& level, int crowd) {
    std::vector<glm::vec3> platforms;
    for (const StoneDefinition& s : level.stones) platforms.push_back(s.at);
    platforms.push_back(level.finish.at);
    std::vector<glm::vec2> path;
    for (std::size_t at = 0; at + 1 < platforms.size();) {
        std::optional<std::size_t> next;
        double nearest = 0;
        for (std::size_t to = 1; to < platforms.size(); ++to) {
            const double d = std::hypot(platforms[to].x - platforms[at].x, platforms[to].z - platforms[at].z);
            if (platforms[to].z <= platforms[at].z || d > level.crowd.jumpRadius + 1e-4) continue;
            if (!next || d < nearest - 1e-6) next = to, nearest = d;
        }
        if (!next) break;
        at = *next;
        path.emplace_back(platforms[at].x, platforms[at].z);
    }

    GameRunSettings settings;
    settings.prefs = std::make_shared<Prefs>();
    settings.prefs->setInt(NameCode::initPeopleNum, crowd);
    settings.levels = {buildLevelTemplate(level)};
    GameRun run(settings);
    run.playScript(parseScript("0.2 tap start\n", level.source + ".straight"), level.source + ".straight");
    std::size_t jump = 0;
    double readySince = -1;
    std::optional<AimDrag> aim;
    while (run.scene().clock().time() < 150 && !run.eventCount("Win") && !run.eventCount("Fail")) {
        const double now = run.scene().clock().time();
        if (aim) {
            if (aim->step(run.scene(), run.input())) aim.reset(), readySince = -1;
        } else {
            const CrowdController* crowdController = currentCrowd();
            const bool ready = crowdController && crowdController->state() == CrowdState::Prepare &&
                               run.eventCount("GameStart") > 0 && jump < path.size();
            if (!ready) {
                readySince = -1;
            } else if (readySince < 0) {
                readySince = now;
            } else if (now - readySince >= 1.0) {
                aim.emplace(path[jump++]);
                aim->step(run.scene(), run.input());
            }
        }
        run.frame();
    }
    return run.eventCount("Fail") > 0;
}

}  // namespace campaign_play
