// The built-in player's plan for one shipped level (by its place in levels.json) from a save with
// a starting crowd of 3, as it is made before the start tap: the processor time of one plan,
// "replays", the runs of the level it played ahead, and "cost", the members on the roster summed
// over their frames (what the plan's budget counts).
#include <benchmark/benchmark.h>

#include <vector>

#include "app/Planner.h"
#include "content/LevelBuilder.h"
#include "framework/NameCode.h"
#include "levels/LevelCheck.h"

using namespace sl;

namespace {

const std::vector<LevelDefinition>& shipped() {
    static const std::vector<LevelDefinition> levels = loadLevels(STONELEAP_LEVELS_DIR);
    return levels;
}

void PlanLevel(benchmark::State& state) {
    const std::vector<LevelDefinition>& levels = shipped();
    const auto index = static_cast<std::size_t>(state.range(0));
    PlanRequest request;
    request.levelNum = static_cast<int>(index) + 1;
    request.prefs = {{NameCode::initPeopleNum, 3}, {NameCode::LevelNum, request.levelNum}};
    request.level = buildLevelTemplate(levels[index]);
    request.startAt = 0.5;
    int replays = 0;
    double cost = 0;
    for (auto _ : state) {
        const PlanResult result = planLevel(request);
        replays = result.replays;
        cost = result.cost;
        benchmark::DoNotOptimize(result.expected.won);
    }
    state.counters["replays"] = replays;
    state.counters["cost"] = cost;
}

}  // namespace

BENCHMARK(PlanLevel)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (std::size_t i = 0; i < shipped().size(); ++i) b->Arg(static_cast<std::int64_t>(i));
    })
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
