// Cost of one frame's tween advance with many concurrent position tweens (goal: 10,000 in at most
// 1 ms median on one core), and the heap allocations per frame (goal: none).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

using namespace sl;

namespace {

// `range(0)` objects, each with an endless world-position tween, so none ends during the run.
void positionTweens(benchmark::State& state, bool underParent) {
    const int count = static_cast<int>(state.range(0));
    sl::Scene scene;
    auto& engine = scene.addService<sl::TweenEngine>(scene.clock());
    sl::SceneObject* parent = underParent ? &scene.createObject("parent") : nullptr;
    if (parent) parent->setPosition({1, 2, 3});
    for (int i = 0; i < count; ++i) {
        auto& o = scene.createObject("o", parent);
        o.setPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        engine
            .moveTo(o, {static_cast<float>(i % 100), 5, static_cast<float>(i / 100) + 3},
                    1.0f + (i % 7) * 0.1f)
            .loops(-1);
    }
    // Warm up: every tween takes its start values in its first frame.
    for (int i = 0; i < 3; ++i) scene.frame(1.0 / 60);

    const long long before = g_allocations.load();
    for (auto _ : state) scene.frame(1.0 / 60);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                        static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(engine.tweenCount());
}

void topLevel(benchmark::State& state) {
    positionTweens(state, false);
}
void underParent(benchmark::State& state) {
    positionTweens(state, true);
}

}  // namespace

BENCHMARK(topLevel)
    ->Name("PositionTweens/topLevel")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(underParent)
    ->Name("PositionTweens/underParent")
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
