#include "app/LevelProof.h"

#include <algorithm>

#include "content/LevelBuilder.h"
#include "framework/NameCode.h"
#include "levels/LevelLoader.h"
#include "levels/LevelWriter.h"

namespace sl {
namespace {

// When the built-in player taps start in a level it plans, as the play check does.
constexpr double kStartTap = 0.5;

}  // namespace

ProvenLevel remakeLevel(std::uint64_t seed, int levelNumber, int crowd) {
    ProvenLevel out;
    out.seed = seed;
    out.made = generateLevel(seed, levelNumber, crowd);
    out.text = levelFileText(out.made.level);
    return out;
}

ProvenLevel proveLevel(const ProofRequest& request) {
    ProvenLevel out;
    for (int attempt = 0; attempt < request.mostTries; ++attempt) {
        ProvenLevel tried = remakeLevel(request.seed + static_cast<std::uint64_t>(attempt),
                                        request.levelNumber, request.crowd);
        tried.tries = attempt + 1;
        tried.planSeconds = out.planSeconds;
        tried.longestTry = out.longestTry;
        out = std::move(tried);
        LevelDefinition level;
        try {
            // Read back from its own file: what passes is exactly what an author would load.
            level = parseLevel(out.text, out.made.level.source);
        } catch (const LevelError&) {
            continue;
        }
        PlanRequest plan;
        plan.seed = request.runSeed;
        plan.levelNum = request.playedAs;
        plan.prefs = {{NameCode::initPeopleNum, request.crowd}};
        plan.level = buildLevelTemplate(level);
        plan.width = request.width;
        plan.height = request.height;
        plan.startAt = kStartTap;
        plan.costBudget = request.costBudget;
        const PlanResult result = planLevel(plan);
        out.planSeconds += result.planSeconds;
        out.longestTry = std::max(out.longestTry, result.planSeconds);
        if (result.expected.won && result.lockedReplays == 0) {
            out.proven = true;
            out.survivors = result.expected.survivors;
            return out;
        }
    }
    return out;
}

}  // namespace sl
