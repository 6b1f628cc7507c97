/*
 * Plays levels in simulated games and reports the ones that cannot be won, ask for too large a
 * crowd or hang. For each level the planner looks for the smallest winning crowd; its winning
 * jumps become the route handed to the casual players, and the random sweep takes its range of
 * crowds from the same result. Levels are spread over threads that each fill their own result
 * slots, and the tables are printed after those threads have joined. Campaigns over the whole list
 * come last, reuse the routes, and are played only when every level passed.
 */
#include "app/PlayCheck.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <glm/geometric.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "app/GameRun.h"
#include "app/Planner.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "flow/LevelManager.h"
#include "framework/EventCode.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "platform/core/StableMath.h"
#include "platform/ui/UIResources.h"
#include "rules/Campaign.h"

namespace sl {
namespace {

// When the built-in player taps start in a level it plans, as the random runs do.
constexpr double kStartTap = 0.5;

// Both flags stay false when the time ran out first; crowdState then tells a stuck crowd from one
// that is waiting for the player.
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
    // The crowd is written to the save before the GameRun is built from these settings, so it
    // counts as an upgrade the player already owns.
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
    // Read after the loop, so it describes the crowd at the win, the loss or the time limit,
    // whichever ended the run.
    o.crowdState = run.report()["crowdState"].get<std::string>();
    return o;
}

// A run at random timings: from the first stone, each jump aims at the middle of a platform the
// crowd can reach from where it stands, picked at random, after a random wait.
std::string randomRun(const LevelDefinition& level, std::mt19937_64& random) {
    std::ostringstream script;
    // This text repeats the value of kStartTap. Change both together, or the planned and the
    // random runs no longer start at the same moment.
    script << "0.5 tap start\n";
    std::uniform_real_distribution<double> wait(0.2, 4.0);
    const std::size_t stones = level.stones.size();
    // Index `stones`, one past the last stone, stands for the finish, so stones and finish can be
    // drawn from one range of indices.
    auto at = [&](std::size_t i) { return i < stones ? level.stones[i].at : level.finish.at; };
    std::size_t from = 0;
    // The walk ends once the finish is picked. Each jump must gain z, so no platform comes up
    // twice; 60 jumps is the upper bound on a script's length.
    for (int jump = 0; jump < 60 && from < stones; ++jump) {
        std::vector<std::size_t> ahead;
        for (std::size_t to = 1; to <= stones; ++to) {
            const glm::vec3 a = at(from), b = at(to);
            // Reach is measured flat, without height. With a jump radius of 5, a platform 3 across
            // and 4 ahead is exactly 5 away and still counts, because the small slack absorbs
            // float rounding.
            if (b.z > a.z && math::hypot(b.x - a.x, b.z - a.z) <= level.crowd.jumpRadius + 1e-4)
                ahead.push_back(to);
        }
        // With nothing in reach the script just ends here. The check also protects the next line,
        // where size() - 1 would wrap around on an empty list.
        if (ahead.empty()) break;
        from = ahead[std::uniform_int_distribution<std::size_t>(0, ahead.size() - 1)(random)];
        char line[96];
        std::snprintf(line, sizeof line, "+%.2f aim %.3f %.3f\n", wait(random), at(from).x, at(from).z);
        script << line;
    }
    return script.str();
}

// The seed of a skill run or a campaign: apart from the sweep's, and from each other's.
std::uint64_t casualSeed(std::uint64_t seed, std::uint64_t kind, std::uint64_t i) {
    // Kinds used here are 1 for careful runs, 2 for casual runs and 3 for campaigns. With seed 1
    // their ranges start at 1010010, 1020017 and 1030024, and they stay apart while i is below
    // 10007. The sweep counts up from the plain seed instead.
    return seed * 1000003u + kind * 10007u + i;
}

// Runs `work(i)` for every i below `count` on `threads` threads (0: one per processor). Every game
// run keeps its class-wide state in its own scene, so runs on different threads share nothing but
// the screens' font and sprites, made here before the threads start and only read after.
void inParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& work) {
    UIResources::shared().font();
    UIResources::shared().sprites();
    const unsigned wanted =
        threads > 0 ? static_cast<unsigned>(threads) : std::thread::hardware_concurrency();
    // hardware_concurrency() may return 0 when the number is unknown, so at least one worker is
    // kept. More workers than items would be idle: 16 wanted for 3 items gives 3. The inner max
    // keeps the upper bound at 1 or more when count is 0, as clamp requires.
    const std::size_t workers = std::clamp<std::size_t>(wanted, 1, std::max<std::size_t>(count, 1));
    // The shared counter hands out the work: each fetch takes a different k, so no item is run
    // twice and a thread that finishes early simply takes the next one.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The last first: later levels and campaigns are the longer ones, and a long one started
        // last would leave the other threads idle.
        for (std::size_t k = next++; k < count; k = next++) work(count - 1 - k);
    };
    // A single worker runs on the calling thread, and no thread is started.
    if (workers == 1) return worker();
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < workers; ++t) pool.emplace_back(worker);
    // The workers use this function's locals by reference, so all of them must be joined before it
    // returns. Callers also rely on this to read the results without a lock.
    for (std::thread& t : pool) t.join();
}

// Rounds to the nearest whole percent in integers by adding half the divisor: 2 of 3 gives (200 +
// 1) / 3 = 67. With no runs it prints a dash instead of dividing by zero.
std::string percent(int wins, int runs) {
    return runs > 0 ? std::to_string((100 * wins + runs / 2) / runs) + " %" : std::string("-");
}

}  // namespace

Route routeOf(const LevelDefinition& level, const std::vector<PlannedJump>& jumps) {
    std::vector<glm::vec2> platforms;
    for (const StoneDefinition& stone : level.stones) platforms.emplace_back(stone.at.x, stone.at.z);
    // The finish goes in as a platform too, so the last jump can match it and the search below
    // never runs on an empty list.
    platforms.emplace_back(level.finish.at.x, level.finish.at.z);
    Route route;
    for (const PlannedJump& jump : jumps) {
        // The aim lands on the platform nearest to it: the aim may lean to a side for a door.
        auto nearest = std::min_element(platforms.begin(), platforms.end(), [&](glm::vec2 a, glm::vec2 b) {
            return glm::distance(a, jump.aim) < glm::distance(b, jump.aim);
        });
        // The platform's centre is stored, not the aim. With platforms at x = -2 and x = 2 on the
        // same z, an aim at x = -1.2 gives the one at -2.
        route.push_back(*nearest);
    }
    return route;
}

bool casualWin(const LevelDefinition& level, const Route& route, const CasualSkill& skill, std::uint64_t seed,
               double limit) {
    GameRunSettings s;
    s.seed = seed;
    s.prefs = std::make_shared<Prefs>();
    s.levels = {buildLevelTemplate(level)};
    s.sound = false;
    GameRun run(s);
    run.activate();
    // The route is filed under the level's name, and the player gets the same seed as the run, so
    // one number fixes both.
    run.scene().addServiceFirst<CasualPlayer>(
        run.input(), CasualPlayerOptions{skill, Spending::CrowdFirst, seed, {{level.name, route}}});
    while (run.scene().clock().time() < limit) {
        run.frame();
        // The win is tested first, so a frame that reports both events counts as won. Running out
        // of time counts as not won.
        if (run.eventCount(EventCode::Win) > 0) return true;
        if (run.eventCount(EventCode::Fail) > 0) return false;
    }
    return false;
}

CampaignRun playCampaign(const std::vector<LevelDefinition>& levels, const std::vector<Route>& routes,
                         Spending spending, std::uint64_t seed, const PlayCheckSettings& settings) {
    CampaignRun result;
    result.spending = spending;
    result.seed = seed;
    GameRunSettings s;
    s.seed = seed;
    s.prefs = std::make_shared<Prefs>();
    for (const LevelDefinition& level : levels) s.levels.push_back(buildLevelTemplate(level));
    s.sound = false;
    GameRun run(s);
    run.activate();
    CasualPlayerOptions options{CasualSkill::casual(), spending, seed, {}};
    for (std::size_t i = 0; i < levels.size() && i < routes.size(); ++i)
        options.routes[levels[i].name] = routes[i];
    auto& player = run.scene().addServiceFirst<CasualPlayer>(run.input(), std::move(options));
    // The lookup names no run, so it comes after run.activate().
    auto& manager = ManagerRegistry::getManager<LevelManager>();
    const int last = static_cast<int>(levels.size());
    // A level is given up after the rule's attempts, or after as long as they could take.
    const double levelLimit = campaignRule::kMostAttemptsPerLevel * (settings.runSeconds + 10);
    int level = manager.levelNum();
    double levelSince = 0;
    for (;;) {
        run.frame();
        const double now = run.scene().clock().time();
        // The clock for the time limit starts again at each new level.
        if (manager.levelNum() != level) level = manager.levelNum(), levelSince = now;
        // Levels count from 1, so a number above the list's size means the last one was won.
        // Testing this first ensures that stuckAt names a level in the list.
        if (level > last) {
            result.finished = true;
            break;
        }
        const auto tried = player.attempts().find(level);
        // The count must exceed the limit, not just reach it: with a limit of 3, the campaign goes
        // on at 3 and stops at 4.
        if ((tried != player.attempts().end() && tried->second > campaignRule::kMostAttemptsPerLevel) ||
            now - levelSince > levelLimit) {
            result.stuckAt = level;
            break;
        }
    }
    // Covers the levels up to the one reached, which is the last one after a finished campaign. A
    // level without an entry is recorded as 0 attempts.
    for (int l = 1; l <= std::min(level, last); ++l) {
        const auto tried = player.attempts().find(l);
        result.attempts.push_back(tried == player.attempts().end() ? 0 : tried->second);
    }
    // When stuck, the final entry belongs to the stuck level. The attempt that went over the limit
    // is cut off, so a count of 4 with a limit of 3 is reported as 3.
    if (result.stuckAt)
        result.attempts.back() = std::min(result.attempts.back(), campaignRule::kMostAttemptsPerLevel);
    result.seconds = run.scene().clock().time();
    // The settings hold Prefs by shared pointer, so the upgrades bought during the run can be read
    // here. A key that was never written counts as level 1.
    const nlohmann::json& saved = s.prefs->content();
    result.crowd = saved.value(NameCode::initPeopleNum, 1);
    result.income = saved.value(NameCode::income, 1);
    return result;
}

LevelPlayResult playCheckLevel(const LevelDefinition& level, const PlayCheckSettings& settings) {
    LevelPlayResult result;
    result.name = level.name;
    PlanRequest request;
    request.seed = settings.seed;
    request.level = buildLevelTemplate(level);
    request.startAt = kStartTap;
    request.runSeconds = settings.runSeconds;
    // Crowds are tried in rising order and the first win stops the search, which makes it the
    // smallest. Replays, planning time and locked plays add up over the failed crowds as well.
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
        result.route = routeOf(level, plan.expected.made);
        break;
    }
    // One generator feeds all the sweep's scripts and crowds in turn, so adding or reordering a
    // draw changes every later run for the same seed.
    std::mt19937_64 random(settings.seed);
    for (int i = 0; i < settings.sweepRuns; ++i) {
        const std::string script = randomRun(level, random);
        // The range reaches two past the smallest winning crowd: 4 gives crowds of 1 to 6. A level
        // without a winning plan has 0 there and is swept with 1 or 2.
        const int crowd =
            std::uniform_int_distribution<int>(1, std::max(1, result.smallestCrowd + 2))(random);
        const Outcome o = playOnce(level, crowd, settings.seed + static_cast<std::uint64_t>(i), script,
                                   settings.runSeconds);
        // A crowd still waiting for a jump is waiting for the player, whose script may have aimed
        // where the crowd could not go: only a crowd stuck in any other state is locked.
        if (!o.won && !o.lost && o.crowdState != "Prepare") ++result.lockedRuns;
    }
    for (int i = 0; i < settings.skillRuns; ++i) {
        const auto u = static_cast<std::uint64_t>(i);
        result.carefulWins += casualWin(level, result.route, CasualSkill::careful(),
                                        casualSeed(settings.seed, 1, u), settings.runSeconds)
                                  ? 1
                                  : 0;
        result.casualWins += casualWin(level, result.route, CasualSkill::casual(),
                                       casualSeed(settings.seed, 2, u), settings.runSeconds)
                                 ? 1
                                 : 0;
    }
    return result;
}

bool playCheck(const std::vector<LevelDefinition>& levels, const PlayCheckSettings& settings,
               std::ostream& out, std::ostream& err) {
    // Sized up front so that each thread writes only its own element, and the table comes out in
    // level order whichever thread finishes first.
    std::vector<LevelPlayResult> results(levels.size());
    inParallel(levels.size(), settings.threads,
               [&](std::size_t i) { results[i] = playCheckLevel(levels[i], settings); });

    out << "| level | name | smallest winning crowd | survivors | time (s) | locked runs | careful wins | "
           "casual "
           "wins |\n"
           "|---|---|---|---|---|---|---|---|\n";
    bool fine = true;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelPlayResult& r = results[i];
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
        out << "| " << i + 1 << " | " << r.name << " | "
            << (r.smallestCrowd ? std::to_string(r.smallestCrowd) : std::string("none")) << " | "
            << r.survivors << " | " << (r.smallestCrowd ? seconds : "-") << " | " << r.lockedRuns << " of "
            << settings.sweepRuns << " | " << percent(r.carefulWins, settings.skillRuns) << " | "
            << percent(r.casualWins, settings.skillRuns) << " |\n";
        // One level can add up to three lines: one for being unwinnable or a dead end, which
        // exclude each other, and one for each kind of lock.
        if (!r.smallestCrowd) {
            err << levels[i].source
                << ": not winnable: the built-in player wins it with no starting crowd up to "
                << settings.largestCrowd << "\n";
            fine = false;
        } else if (r.smallestCrowd > campaignRule::kLargestCrowdAskedFor) {
            err << levels[i].source << ": a dead end: it asks for a starting crowd of " << r.smallestCrowd
                << ", and every level must be winnable from " << campaignRule::kLargestCrowdAskedFor << "\n";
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
    // Shows the level table before the campaigns start.
    out.flush();
    // A campaign over levels that are not all winnable says nothing new.
    if (settings.campaignSeeds <= 0 || !fine) return fine;

    const Spending policies[] = {Spending::CrowdFirst, Spending::IncomeFirst, Spending::Saver};
    const auto seeds = static_cast<std::size_t>(settings.campaignSeeds);
    std::vector<Route> routes;
    for (const LevelPlayResult& r : results) routes.push_back(r.route);
    // Runs are grouped by policy. With 10 seeds, index 23 is policy 23 / 10 = 2, the saver, with
    // seed number 23 % 10 = 3. Each policy meets the same seeds, so their rows can be compared.
    std::vector<CampaignRun> runs(std::size(policies) * seeds);
    inParallel(runs.size(), settings.threads, [&](std::size_t i) {
        runs[i] = playCampaign(levels, routes, policies[i / seeds], casualSeed(settings.seed, 3, i % seeds),
                               settings);
    });
    out << "\n| spending | campaigns past the last level | most attempts at a level | attempts a level | "
           "crowd at "
           "the end | income at the end |\n"
           "|---|---|---|---|---|---|\n";
    for (std::size_t p = 0; p < std::size(policies); ++p) {
        // The lows start above any real upgrade level so that the first campaign replaces them; at
        // least one seed is certain here.
        int finished = 0, most = 0, mostAt = 0, attempts = 0, played = 0, crowdLow = 1 << 30, crowdHigh = 0,
            incomeLow = 1 << 30, incomeHigh = 0;
        for (std::size_t k = 0; k < seeds; ++k) {
            const CampaignRun& c = runs[p * seeds + k];
            finished += c.finished ? 1 : 0;
            for (std::size_t l = 0; l < c.attempts.size(); ++l) {
                // Only levels a campaign reached are counted. Two campaigns that reached 5 and 3
                // levels with 12 attempts in total average 12 / 8 = 1.50.
                attempts += c.attempts[l], ++played;
                // The strict comparison keeps the first level found with the highest count when
                // several tie.
                if (c.attempts[l] > most) most = c.attempts[l], mostAt = static_cast<int>(l) + 1;
            }
            crowdLow = std::min(crowdLow, c.crowd), crowdHigh = std::max(crowdHigh, c.crowd);
            incomeLow = std::min(incomeLow, c.income), incomeHigh = std::max(incomeHigh, c.income);
            if (!c.finished) {
                err << "campaign: a " << spendingName(c.spending) << " casual player (seed " << c.seed
                    << ") is stuck at " << levels[static_cast<std::size_t>(c.stuckAt - 1)].source
                    << ": level " << c.stuckAt << " not won in " << campaignRule::kMostAttemptsPerLevel
                    << " attempts\n";
                fine = false;
            }
        }
        char mean[32];
        std::snprintf(mean, sizeof mean, "%.2f", played ? static_cast<double>(attempts) / played : 0.0);
        out << "| " << spendingName(policies[p]) << " | " << finished << " of " << seeds << " | " << most
            << " (level " << mostAt << ") | " << mean << " | " << crowdLow << " to " << crowdHigh << " | "
            << incomeLow << " to " << incomeHigh << " |\n";
    }
    return fine;
}

}  // namespace sl
