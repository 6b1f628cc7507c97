// The real game with big crowds, played through a whole run on the level files in bench/levels, at
// 1, 100, 1000 and 3000 members:
//   Start/N     a starting crowd of N standing on the first stone (the saved initial-crowd
//               upgrade, the rest added as the development key adds a starting crowd)
//   Windowed/N  the same, every frame also drawn offscreen at 540 × 960 as a window would show it
//   Grown/N     the whole jump of a crowd that two ×10 doors grow to N on its way to the finish
//               (N = 1: two ×1 doors), from the release until 5 s after the last member left
//   Landed/N    then five more seconds of that crowd on the finish
// One iteration is one frame of 1/60 s; the time is the mean per frame (processor time of the game's
// thread; wall-clock time for windowed frames). Counters: the median frame, and the worst second
// (the highest mean of 60 frames in a row).
// Memory: "heap_MB" is the most heap the run had in use at the end of any of its frames, "rss_MB"
// the process's peak resident size so far (run one N per process to read it per crowd).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CurrentCrowd.h"
#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "crowd/CrowdRoster.h"
#include "framework/NameCode.h"
#include "levels/LevelLoader.h"
#include "platform/anim/AnimationController.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Renderer.h"
#include "rules/Economy.h"
#include "rules/Limits.h"

using namespace sl;

namespace {

using Clock = std::chrono::steady_clock;

// The game's logic runs on one thread: its frames are timed in that thread's processor time, which
// a busy machine's other work does not inflate. A drawn frame's rasterising runs on the GL
// driver's threads, so windowed frames are timed on the wall clock.
double secondsOn(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double threadSeconds() {
    return secondsOn(CLOCK_THREAD_CPUTIME_ID);
}

constexpr int kSizes[] = {1, 100, 1000, 3000};

double megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

enum class Kind { Start, Grown };

// The starting crowd that the doors grow to n.
int startingCrowd(Kind kind, int n) {
    return kind == Kind::Grown ? std::max(n / 100, 1) : n;
}

// One run of the game, kept across the stages of its benchmarks (Start then Windowed, Grown then
// Landed); asking for another run ends this one first.
struct Session {
    Kind kind;
    int members;
    std::unique_ptr<sl::GameRun> run;
    std::size_t heapPeak = 0;
    long frames = 0;

    Session(Kind k, int n) : kind(k), members(n) {
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        const bool grown = kind == Kind::Grown;
        // The save holds at most the upgrade's ceiling; the rest join once the level has started,
        // as the development key adds a starting crowd.
        s.prefs->setInt(NameCode::initPeopleNum,
                        std::min(startingCrowd(kind, members), economy::kHighestCrowdLevel));
        const std::string file = grown && members > 1 ? "grow-x10.json" : "grow-x1.json";
        LevelDefinition level = loadLevel(std::string(STONELEAP_BENCH_LEVELS_DIR) + "/" + file);
        // The level rules keep what a level's doors can grow a crowd to within 1000, so the file's
        // second door is a x5; the benchmark goes past that ceiling on purpose.
        if (grown && members > 1) level.doors.at(1).doors.at(0).value = 10;
        s.levels = {buildLevelTemplate(level)};
        run = std::make_unique<sl::GameRun>(s);
        // The finish lies straight ahead, through both doors.
        run->playScript(
            sl::parseScript(grown ? "0.5 tap start\n+0.5 aim 0 14\n" : "0.5 tap start\n", "bench"), "bench");
    }

    // Frames until the level has started, then the rest of the starting crowd.
    void start() {
        frameUntil([this] { return listed() > 0; }, 2);
        // The benchmark times crowds past the most a level may grow one to.
        if (crowd() && crowd()->roster())
            crowd()->roster()->ceiling = std::max(members, limits::kMostCrowdMembers);
        const int missing = startingCrowd(kind, members) - listed();
        if (missing > 0 && crowd() && crowd()->roster())
            crowd()->roster()->create(NameCode::PoolCharacter, missing);
    }

    // One frame; returns its duration in seconds (the heap sampling is not counted).
    double frame() {
        const double t0 = threadSeconds();
        run->frame();
        const double dt = threadSeconds() - t0;
        // Every tenth frame: the count walks the allocator's free lists.
        if (++frames % 10 == 0) heapPeak = std::max(heapPeak, heapInUse());
        return dt;
    }
    // Frames until `done`, at most `seconds` of game time more.
    template <class Done>
    void frameUntil(Done done, double seconds) {
        const double until = run->scene().clock().time() + seconds;
        while (!done() && run->scene().clock().time() < until) frame();
    }
    double time() const { return run->scene().clock().time(); }
    CrowdController* crowd() const { return currentCrowd(); }
    int listed() const {
        const CrowdController* c = crowd();
        return c && c->roster() ? static_cast<int>(c->roster()->members.size()) : 0;
    }
    int active() const {
        const CrowdController* c = crowd();
        int n = 0;
        if (c && c->roster())
            for (const auto& m : c->roster()->members) n += m && m->ownActive() ? 1 : 0;
        return n;
    }
    // Members whose last pose was written in full, and for their merged figure only.
    void posed(int& full, int& group) const {
        full = group = 0;
        const CrowdController* c = crowd();
        if (!c || !c->roster()) return;
        for (const auto& m : c->roster()->members) {
            const auto* anim = m && m->ownActive() ? m->find<AnimationController>() : nullptr;
            if (!anim) continue;
            full += anim->lastPoseDetail() == AnimationController::PoseDetail::Full ? 1 : 0;
            group += anim->lastPoseDetail() == AnimationController::PoseDetail::GroupOnly ? 1 : 0;
        }
    }
    // Active members whose bodies are awake in the simulation.
    int awake() const {
        const CrowdController* c = crowd();
        int n = 0;
        if (c && c->roster())
            for (const auto& m : c->roster()->members) {
                const auto* body = m && m->active() ? m->find<RigidBody>() : nullptr;
                n += body && !body->asleep() ? 1 : 0;
            }
        return n;
    }
    bool jumping() const {
        const CrowdController* c = crowd();
        return c && c->state() != CrowdState::Prepare;
    }
    // Frames until the crowd has left the first stone; remembers when.
    void release() {
        frameUntil([this] { return jumping(); }, 10);
        if (releasedAt < 0) releasedAt = time();
    }
    double releasedAt = -1;
};

std::unique_ptr<Session> current;

Session& session(Kind kind, int members) {
    if (current && current->kind == kind && current->members == members) return *current;
    current.reset();  // one run at a time
    current = std::make_unique<Session>(kind, members);
    current->start();
    return *current;
}

// Times `frames` per benchmark iteration and reports them.
template <class Frame>
void timeFrames(benchmark::State& state, const char* name, Session& s, Frame frame) {
    std::vector<double> times;
    std::vector<double> startedAt;  // on the monotonic clock, which `perf record -k CLOCK_MONOTONIC` shares
    for (auto _ : state) {
        startedAt.push_back(secondsOn(CLOCK_MONOTONIC));
        const double dt = frame();
        state.SetIterationTime(dt);
        times.push_back(dt);
    }
    // GAME_CROWDS_TRACE=DIR: every frame's time and when it started, one file per case, to see where
    // the worst second is and to profile just those frames.
    if (const char* dir = std::getenv("GAME_CROWDS_TRACE")) {
        const std::string path = std::string(dir) + "/" + name + "-" + std::to_string(s.members) + ".txt";
        if (FILE* f = std::fopen(path.c_str(), "w")) {
            for (std::size_t i = 0; i < times.size(); ++i)
                std::fprintf(f, "%zu %.3f %.6f\n", i, 1e3 * times[i], startedAt[i]);
            std::fclose(f);
        }
    }
    // The worst second: the highest mean over 60 frames in a row.
    double worst = 0, sum = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        sum += times[i];
        if (i >= 60) sum -= times[i - 60];
        if (i + 1 >= std::min<std::size_t>(60, times.size())) worst = std::max(worst, sum);
    }
    state.counters["worst_second_ms"] =
        1e3 * worst / static_cast<double>(std::min<std::size_t>(60, times.size()));
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0 : 1e3 * times[times.size() / 2];
    state.counters["listed"] = s.listed();
    state.counters["active"] = s.active();
    state.counters["awake"] = s.awake();
    int full = 0, group = 0;
    s.posed(full, group);
    state.counters["posed_full"] = full;
    state.counters["posed_figure"] = group;
    state.counters["heap_MB"] = megabytes(s.heapPeak);
    state.counters["rss_MB"] = peakResidentMegabytes();
}

void Start(benchmark::State& state) {
    Session& s = session(Kind::Start, static_cast<int>(state.range(0)));
    // The start tap, and a few seconds for the crowd to settle on the stone.
    s.frameUntil([] { return false; }, std::max(0.0, 4.0 - s.time()));
    timeFrames(state, "Start", s, [&s] { return s.frame(); });
}

sl::OffscreenGl& glContext() {
    static std::unique_ptr<sl::OffscreenGl> gl = [] {
        std::string error;
        auto c = sl::OffscreenGl::create(error);
        if (!c) throw std::runtime_error(error);
        return c;
    }();
    return *gl;
}

void Windowed(benchmark::State& state) {
    glContext();
    Session& s = session(Kind::Start, static_cast<int>(state.range(0)));
    s.frameUntil([] { return false; }, std::max(0.0, 4.0 - s.time()));
    sl::Renderer renderer;
    const glm::ivec2 size(540, 960);
    // Shaders finish compiling and buffers reach their size on the first frames.
    for (int i = 0; i < 3; ++i) {
        s.frame();
        renderer.render(s.run->scene(), size);
        renderer.finish();
    }
    timeFrames(state, "Windowed", s, [&] {
        const auto t0 = Clock::now();
        s.frame();
        renderer.render(s.run->scene(), size);
        renderer.finish();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    });
}

// Seconds from the release of a crowd grown to n until 5 s after its last member left: members
// leave one interval apart, the level's 0.6 s divided by the crowd at the release (0.03 s at the
// least), door newcomers after those before them.
double tripSeconds(int n) {
    const double interval = std::max(0.6 / startingCrowd(Kind::Grown, n), 0.03);
    return interval * n + 5.0;
}

void Grown(benchmark::State& state) {
    Session& s = session(Kind::Grown, static_cast<int>(state.range(0)));
    s.release();
    timeFrames(state, "Grown", s, [&s] { return s.frame(); });
}

void Landed(benchmark::State& state) {
    Session& s = session(Kind::Grown, static_cast<int>(state.range(0)));
    s.release();
    s.frameUntil([] { return false; }, std::max(0.0, s.releasedAt + tripSeconds(s.members) - s.time()));
    timeFrames(state, "Landed", s, [&s] { return s.frame(); });
}

// Registered by hand so that each run's stages follow one another.
void registerAll() {
    constexpr auto ms = benchmark::kMillisecond;
    for (int n : kSizes) {
        benchmark::RegisterBenchmark("Start", Start)->Arg(n)->Iterations(300)->UseManualTime()->Unit(ms);
        benchmark::RegisterBenchmark("Windowed", Windowed)
            ->Arg(n)
            ->Iterations(120)
            ->UseManualTime()
            ->Unit(ms);
        const auto tripFrames = static_cast<benchmark::IterationCount>(60 * tripSeconds(n));
        benchmark::RegisterBenchmark("Grown", Grown)
            ->Arg(n)
            ->Iterations(tripFrames)
            ->UseManualTime()
            ->Unit(ms);
        benchmark::RegisterBenchmark("Landed", Landed)->Arg(n)->Iterations(300)->UseManualTime()->Unit(ms);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // The last run ends while everything it uses is still there.
    current.reset();
    benchmark::Shutdown();
    return 0;
}
