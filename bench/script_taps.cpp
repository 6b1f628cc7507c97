// A script of N taps all due at one time: parsing it and queueing its presses and releases must
// grow linearly with N (goal: 100 000 taps well under a second, the fitted complexity O(N)).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/input/ScriptedInputSource.h"

using namespace sl;

namespace {

std::string tapsAtOneTime(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "1 tap settings\n";
    return text;
}

void parseTaps(benchmark::State& state) {
    const std::string text = tapsAtOneTime(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sl::parseScript(text, "taps.txt"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(parseTaps)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity(benchmark::oN);

// What the script driver does with each tap: a press this frame, a release the next, all queued
// before the first of them goes out.
void queueTaps(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<sl::InputEvent> out;
    for (auto _ : state) {
        sl::ScriptedInputSource input;
        for (int i = 0; i < count; ++i) {
            input.press(1.0, {10.0f, 10.0f});
            input.release(1.0 + 1.0 / 60.0, {10.0f, 10.0f});
        }
        out.clear();
        input.poll(1.0, out);
        input.poll(1.1, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(count);
}
BENCHMARK(queueTaps)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity(benchmark::oN);

}  // namespace
