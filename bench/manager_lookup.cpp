// Finding a function manager through the registry, as game code does every frame: by class, with
// the registry and a handful of managers filed in one run.
#include <benchmark/benchmark.h>

#include "framework/AudioManager.h"
#include "framework/EventCenter.h"
#include "framework/ManagerRegistry.h"
#include "framework/PoolManager.h"
#include "framework/RegisteredManager.h"
#include "framework/VibratorManager.h"
#include "platform/core/Scene.h"

namespace {

class Unfiled : public sl::RegisteredManager {};

void buildRegistry(sl::Scene& scene) {
    scene.instantiate(sl::Template{"Managers", [](sl::SceneObject& root) {
                                       root.add<sl::ManagerRegistry>();
                                       root.createChild("Events").add<sl::EventCenter>();
                                       root.createChild("Audio").add<sl::AudioManager>();
                                       root.createChild("Vibrator").add<sl::VibratorManager>();
                                       root.createChild("Pools").add<sl::PoolManager>();
                                   }});
}

void getManager(benchmark::State& state) {
    sl::Scene scene;
    buildRegistry(scene);
    for (auto _ : state) benchmark::DoNotOptimize(&sl::ManagerRegistry::getManager<sl::AudioManager>());
}
BENCHMARK(getManager);

void findManagerMissing(benchmark::State& state) {
    sl::Scene scene;
    buildRegistry(scene);
    for (auto _ : state) benchmark::DoNotOptimize(sl::ManagerRegistry::findManager<Unfiled>());
}
BENCHMARK(findManagerMissing);

}  // namespace
