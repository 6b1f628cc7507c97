// Making and proving one level past the campaign, as the game does before it offers the level:
// the generator, the level file's checks and the built-in player's plan with the crowd the level
// asks for, by level number (seed 1). "tries" counts the seeds it took; the whole proof must stay
// within about a second of one core.
#include <benchmark/benchmark.h>

#include "app/LevelProof.h"

using namespace sl;

namespace {

void ProveLevel(benchmark::State& state) {
    ProofRequest request;
    request.levelNumber = static_cast<int>(state.range(0));
    request.crowd = crowdAskedForLevel(request.levelNumber);
    int tries = 0;
    for (auto _ : state) {
        const ProvenLevel level = proveLevel(request);
        tries = level.tries;
        benchmark::DoNotOptimize(level.proven);
    }
    state.counters["tries"] = tries;
}

void MakeLevel(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(generateLevel(1, static_cast<int>(state.range(0)), 19));
}

}  // namespace

BENCHMARK(ProveLevel)
    ->DenseRange(31, 230, 11)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(MakeLevel)->Arg(31)->Arg(230)->Unit(benchmark::kMicrosecond);
