#include "app/PlayCheck.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "app/GameRun.h"
#include "app/Planner.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "framework/EventCode.h"
#include "framework/NameCode.h"
#include "platform/core/StableMath.h"

namespace sl {
namespace {

// When the built-in player taps start in a level it plans, as the random runs do.
constexpr double kStartTap = 0.5;

struct Outcome {
    bool won = false;
    bool lost = false;
    std::string crowdState;  // at the end
};

// Plays the level once from a fresh save with `crowd` starting members by `script`, until it is
// won or lost or the time is up.
Outcome playOnce(const LevelDefinition& level, int crowd, std::uint64_t seed, const std::string& script,
                 double limit) {
    GameRunSettings s;
    s.seed = seed;
    s.prefs = std::make_shared<Prefs>();
    s.prefs->setInt(NameCode::initPeopleNum, crowd);
    s.levels = {buildLevelTemplate(level)};
    s.sound = false;
    GameRun run(s);
    run.playScript(parseScript(script, "sweep.txt"), "sweep.txt");
    Outcome o;
    while (run.scene().clock().time() < limit) {
        run.frame();
        o.won = run.eventCount(EventCode::Win) > 0;
        o.lost = run.eventCount(EventCode::Fail) > 0;
        if (o.won || o.lost) break;
    }
    o.crowdState = run.report()["crowdState"].get<std::string>();
    return o;
}

// A run at random timings: from the first stone, each jump aims at the middle of a platform the
// crowd can reach from where it stands, picked at random, after a random wait.
std::string randomRun(const LevelDefinition& level, std::mt19937_64& random) {
    std::ostringstream script;
    script << "0.5 tap start\n";
    std::uniform_real_distribution<double> wait(0.2, 4.0);
    const std::size_t stones = level.stones.size();
    auto at = [&](std::size_t i) { return i < stones ? level.stones[i].at : level.finish.at; };
    std::size_t from = 0;
    for (int jump = 0; jump < 60 && from < stones; ++jump) {
        std::vector<std::size_t> ahead;
        for (std::size_t to = 1; to <= stones; ++to) {
            const glm::vec3 a = at(from), b = at(to);
            if (b.z > a.z && math::hypot(b.x - a.x, b.z - a.z) <= level.crowd.jumpRadius + 1e-4)
                ahead.push_back(to);
        }
        if (ahead.empty()) break;
        from = ahead[std::uniform_int_distribution<std::size_t>(0, ahead.size() - 1)(random)];
        char line[96];
        std::snprintf(line, sizeof line, "+%.2f aim %.3f %.3f\n", wait(random), at(from).x, at(from).z);
        script << line;
    }
    return script.str();
}

}  // namespace

LevelPlayResult playCheckLevel(const LevelDefinition& level, const PlayCheckSettings& settings) {
    LevelPlayResult result;
    result.name = level.name;
    PlanRequest request;
    request.seed = settings.seed;
    request.level = buildLevelTemplate(level);
    request.startAt = kStartTap;
    request.runSeconds = settings.runSeconds;
    for (int crowd = 1; crowd <= settings.largestCrowd; ++crowd) {
        request.prefs = {{NameCode::initPeopleNum, crowd}};
        const PlanResult plan = planLevel(request);
        result.replays += plan.replays;
        result.planSeconds += plan.planSeconds;
        result.lockedPlays += plan.lockedReplays;
        if (!plan.expected.won) continue;
        result.smallestCrowd = crowd;
        result.survivors = plan.expected.survivors;
        result.seconds = plan.expected.seconds;
        break;
    }
    std::mt19937_64 random(settings.seed);
    for (int i = 0; i < settings.sweepRuns; ++i) {
        const std::string script = randomRun(level, random);
        const int crowd =
            std::uniform_int_distribution<int>(1, std::max(1, result.smallestCrowd + 2))(random);
        const Outcome o = playOnce(level, crowd, settings.seed + static_cast<std::uint64_t>(i), script,
                                   settings.runSeconds);
        // A crowd still waiting for a jump is waiting for the player, whose script may have aimed
        // where the crowd could not go: only a crowd stuck in any other state is locked.
        if (!o.won && !o.lost && o.crowdState != "Prepare") ++result.lockedRuns;
    }
    return result;
}

bool playCheck(const std::vector<LevelDefinition>& levels, const PlayCheckSettings& settings,
               std::ostream& out, std::ostream& err) {
    out << "| level | name | smallest winning crowd | survivors | time (s) | locked runs |\n"
           "|---|---|---|---|---|---|\n";
    bool fine = true;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelPlayResult r = playCheckLevel(levels[i], settings);
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
        out << "| " << i + 1 << " | " << r.name << " | "
            << (r.smallestCrowd ? std::to_string(r.smallestCrowd) : std::string("none")) << " | "
            << r.survivors << " | " << (r.smallestCrowd ? seconds : "-") << " | " << r.lockedRuns << " of "
            << settings.sweepRuns << " |"
            << std::endl;  // a row as soon as it is known: a level takes seconds
        if (!r.smallestCrowd) {
            err << levels[i].source
                << ": not winnable: the built-in player wins it with no starting crowd up to "
                << settings.largestCrowd << "\n";
            fine = false;
        }
        if (r.lockedPlays) {
            err << levels[i].source << ": locks: " << r.lockedPlays << " of " << r.replays
                << " runs of the built-in player neither won nor lost within " << settings.runSeconds
                << " s\n";
            fine = false;
        }
        if (r.lockedRuns) {
            err << levels[i].source << ": locks: " << r.lockedRuns << " of " << settings.sweepRuns
                << " runs at random timings neither won nor lost within " << settings.runSeconds << " s\n";
            fine = false;
        }
    }
    return fine;
}

}  // namespace sl
