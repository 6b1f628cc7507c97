// The frame loop over many scene objects, each with a component that has a frame and a
// physics-step hook. One iteration = one headless frame (1/60 s; five of every six hold a step).
#include <benchmark/benchmark.h>

#include "platform/core/Scene.h"

using namespace sl;

namespace {

class Busy : public sl::Component {
  public:
    float value = 0;

  protected:
    void onFrame() override { value += scene().clock().delta(); }
    void onPhysicsStep() override { value -= 0.5f * scene().clock().delta(); }
};

void FrameLoop(benchmark::State& state) {
    sl::Scene scene;
    const int count = static_cast<int>(state.range(0));
    // A realistic shape: a few dozen parents, each with a few hundred children.
    for (int g = 0; g < count / 250; ++g) {
        auto& group = scene.createObject("group");
        for (int i = 0; i < 250; ++i) group.createChild("member").add<Busy>();
    }
    for (int i = 0; i < 60; ++i) scene.frame(1.0 / 60);  // first frames out of the way
    for (auto _ : state) scene.frame(1.0 / 60);
    state.counters["objects"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same while a tenth of the objects flip their activation every frame, so the hook list is
// rebuilt each frame.
void FrameLoopWithChurn(benchmark::State& state) {
    sl::Scene scene;
    std::vector<sl::SceneObject*> flip;
    for (int g = 0; g < 40; ++g) {
        auto& group = scene.createObject("group");
        for (int i = 0; i < 250; ++i) {
            auto& o = group.createChild("member");
            o.add<Busy>();
            if (i % 10 == 0) flip.push_back(&o);
        }
    }
    for (int i = 0; i < 60; ++i) scene.frame(1.0 / 60);
    bool on = true;
    for (auto _ : state) {
        on = !on;
        for (auto* o : flip) o->setOwnActive(on);
        scene.frame(1.0 / 60);
    }
}
BENCHMARK(FrameLoopWithChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
