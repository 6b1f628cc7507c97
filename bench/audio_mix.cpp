// Cost of mixing one game frame of sound (1/60 s = 800 frames at 48 kHz, stereo, as the device
// pulls it) with many voices playing: the music and effects, all looping so none ends during the
// run; and the heap allocations per mix (goal: none, the device's thread must not wait on the
// allocator).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/audio/BuiltInClips.h"
#include "platform/audio/Mixer.h"

namespace {

constexpr std::size_t kFrame = 800;
constexpr int kChannels = 2;

// `range(0)` voices: the music, then the effects in turn; at `volume` each (loud drives the
// limiter all the time).
void mixFrame(benchmark::State& state, float volume) {
    const auto voices = static_cast<std::size_t>(state.range(0));
    sl::Mixer mixer;
    const auto clips = sl::builtInClips();
    // Each effect may sound four times at once; the copies start a frame apart, not in step.
    std::vector<float> out(kFrame * kChannels);
    for (std::size_t i = 0; i < voices; ++i) {
        mixer.start(clips[i % clips.size()], volume, true);
        mixer.mix(out.data(), kFrame, kChannels);
    }
    const long long before = g_allocations.load();
    for (auto _ : state) {
        mixer.mix(out.data(), kFrame, kChannels);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs/mix"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                      static_cast<double>(state.iterations()));
    state.counters["voices"] = static_cast<double>(mixer.voiceCount());
}

void BM_MixFrame(benchmark::State& state) {
    mixFrame(state, 0.5f);
}
void BM_MixFrameLimiting(benchmark::State& state) {
    mixFrame(state, 1.0f);
}

}  // namespace

BENCHMARK(BM_MixFrame)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixFrameLimiting)->Arg(32)->Unit(benchmark::kMicrosecond);
