// The whole game (logic, physics, tweens, animation; no rendering) with a crowd of a thousand:
// doors take a starting crowd of 10 to 1000 on the way to a wide stone, then the crowd stands
// there, then it jumps on to the next one. One iteration = one headless frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "crowd/CrowdController.h"
#include "crowd/CrowdRoster.h"
#include "flow/LevelManager.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"

using namespace sl;

namespace {

LevelDefinition thousandLevel() {
    LevelDefinition level;
    level.name = "Thousand";
    level.crowd.jumpRadius = 18;
    auto stone = [](float z, float radius, int places) {
        StoneDefinition s;
        s.at = {0, 0, z};
        s.radius = radius;
        s.places.count = places;
        return s;
    };
    // Platforms never overlap: an aim marker over two at once would read as over the water.
    level.stones = {stone(0, 3, 12), stone(14, 8, 1100), stone(32, 8, 1100)};
    for (float z : {3.5f, 5.0f}) {
        DoorEntryDefinition entry;
        DoorDefinition d;
        d.at = {0, 1.5f, z};
        d.op = DoorOp::Multiply;
        d.value = 10;
        d.size = {6, 3};
        entry.doors = {d};
        level.doors.push_back(entry);
    }
    level.finish.at = {0, 0, 48};
    level.finish.radius = 6;
    level.finish.places.count = 60;
    level.finish.bossHp = 5;
    return level;
}

struct Thousand {
    sl::GameRun run;
    Thousand() : run(settings()) {
        run.playScript(sl::parseScript("0.5 tap start\n+0.5 aim 0 14\n", "bench"), "bench");
        // Through both doors and onto the wide stone: the stagger of a thousand takes half a minute.
        // Until every member has landed (bounded, so a broken level shows as a small crowd
        // rather than a hung benchmark).
        for (int frame = 0; frame < 60 * 90 && !settled(); ++frame) run.frame();
    }
    bool settled() {
        const CrowdController& c = crowd();
        return people() >= 1000 && c.state() == CrowdState::Prepare &&
               c.onLife + c.down + c.killed >= people();
    }
    static sl::GameRunSettings settings() {
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        s.prefs->setInt(NameCode::initPeopleNum, 10);
        s.levels = {buildLevelTemplate(thousandLevel())};
        return s;
    }
    CrowdController& crowd() {
        auto* level = ManagerRegistry::getManager<LevelManager>().currentLevel();
        return *level->findBelow<CrowdController>();
    }
    int people() { return crowd().roster() ? static_cast<int>(crowd().roster()->members.size()) : 0; }
};

// Made by the first case and kept for the next: Jumping goes on from where Standing left the crowd.
std::unique_ptr<Thousand> thousand;

Thousand& game() {
    if (!thousand) thousand = std::make_unique<Thousand>();
    return *thousand;
}

void Standing(benchmark::State& state) {
    Thousand& g = game();
    for (auto _ : state) g.run.frame();
    state.counters["members"] = g.people();
}
BENCHMARK(Standing)->Unit(benchmark::kMillisecond)->Iterations(300);

void Jumping(benchmark::State& state) {
    Thousand& g = game();
    g.run.playScript(sl::parseScript("0 aim 0 32\n", "bench"), "bench");
    while (g.crowd().state() == CrowdState::Prepare) g.run.frame();
    // The stagger of a thousand members lasts 30 s: every iteration is a frame of the jump.
    for (auto _ : state) g.run.frame();
    state.counters["members"] = g.people();
}
BENCHMARK(Jumping)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // The run ends while everything it uses is still there: left to the end of the program, it
    // outlived the thread's run context and its teardown wrote to freed memory.
    thousand.reset();
    benchmark::Shutdown();
    return 0;
}
