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
// The fewest members a proof's winning plan leaves.
constexpr int kLeastSurvivors = 3;

}  // namespace

ProvenLevel remakeLevel(std::uint64_t seed, int levelNumber, int crowd) {
    ProvenLevel out;
    out.seed = seed;
    out.made = generateLevel(seed, levelNumber, crowd);
    out.text = levelFileText(out.made.level);
    return out;
}

bool LevelProver::makeNext() {
    ProvenLevel tried = remakeLevel(request_.seed + static_cast<std::uint64_t>(attempt_),
                                    request_.levelNumber, request_.crowd);
    tried.tries = attempt_ + 1;
    tried.planSeconds = out_.planSeconds;
    tried.longestTry = out_.longestTry;
    out_ = std::move(tried);
    LevelDefinition level;
    try {
        // Read back from its own file: what passes is exactly what an author would load.
        level = parseLevel(out_.text, out_.made.level.source);
    } catch (const LevelError&) {
        return false;
    }
    PlanRequest plan;
    plan.seed = request_.runSeed;
    plan.levelNum = request_.playedAs;
    plan.prefs = {{NameCode::initPeopleNum, request_.crowd}};
    plan.level = buildLevelTemplate(level);
    plan.width = request_.width;
    plan.height = request_.height;
    plan.startAt = kStartTap;
    plan.costBudget = request_.costBudget;
    search_ = std::make_unique<PlanSearch>(std::move(plan));
    return true;
}

bool LevelProver::step() {
    if (done_) return false;
    if (!search_) {
        if (!makeNext()) done_ = ++attempt_ >= request_.mostTries;
        return !done_;
    }
    if (search_->step()) return true;
    const PlanResult& result = search_->result();
    out_.planSeconds += result.planSeconds;
    out_.longestTry = std::max(out_.longestTry, result.planSeconds);
    // A win by a member or two is a near tie, which a replay and the attempt in play can decide
    // differently (docs/levels.md): such a level is made again instead.
    if (result.expected.won && result.expected.survivors >= kLeastSurvivors && result.lockedReplays == 0) {
        out_.proven = true;
        out_.survivors = result.expected.survivors;
        done_ = true;
    } else {
        done_ = ++attempt_ >= request_.mostTries;
    }
    search_.reset();
    return !done_;
}

ProvenLevel proveLevel(const ProofRequest& request) {
    LevelProver prover(request);
    while (prover.step()) {
    }
    return prover.result();
}

}  // namespace sl
