// The built-in player on the shipped levels, counting outcomes and, at every level it loads, the
// live objects outside the level holder (what a long session could pile up).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/GameRun.h"
#include "content/LevelBuilder.h"
#include "flow/LevelManager.h"
#include "framework/ManagerRegistry.h"
#include "levels/LevelCheck.h"

using namespace sl;

struct BotRun {
    sl::GameRun run;
    std::vector<std::size_t> outsideAtLevelStart;

    explicit BotRun(std::uint64_t seed) : run(settings(seed)) {
        run.playAutomatically();
        auto& levels = ManagerRegistry::getManager<LevelManager>();
        auto previous = levels.levelObserver;
        levels.levelObserver = [this, previous](int number, const std::string& name) {
            previous(number, name);
            ++loads_;
            pendingCount_ = true;
        };
    }
    static sl::GameRunSettings settings(std::uint64_t seed) {
        sl::GameRunSettings s;
        s.seed = seed;
        s.prefs = std::make_shared<sl::Prefs>();
        for (const LevelDefinition& def : loadLevels(STONELEAP_LEVELS_DIR))
            s.levels.push_back(buildLevelTemplate(def));
        return s;
    }
    int won() const { return run.eventCount("Win"); }
    int lost() const { return run.eventCount("Fail"); }
    int levelsPlayed() const { return won() + lost(); }

    // Frames until `levels` levels are won or `seconds` of game time have passed.
    void play(int levels, double seconds) {
        playUntil(seconds, [&] { return won() >= levels; });
    }
    // Frames until `levels` levels were played to an outcome, won or lost.
    void playLevels(int levels, double seconds) {
        playUntil(seconds, [&] { return levelsPlayed() >= levels; });
    }
    // After the pools have warmed up, no level leaves more objects behind than the first ones did.
    void expectNoGrowth() const {
        ASSERT_GE(outsideAtLevelStart.size(), 6u);
        const auto warm = outsideAtLevelStart.begin() + 3;
        const std::size_t early = *std::max_element(outsideAtLevelStart.begin(), warm);
        const std::size_t late = *std::max_element(warm, outsideAtLevelStart.end());
        EXPECT_LE(late, early + 8) << "objects outside the level keep growing";
    }

  private:
    template <class Done>
    void playUntil(double seconds, Done done) {
        while (run.scene().clock().time() < seconds && !done()) {
            run.frame();
            if (!pendingCount_) continue;
            // Counted a frame after the load, once the old level has gone.
            run.frame();
            auto& levels = ManagerRegistry::getManager<LevelManager>();
            std::size_t inside = 0;
            struct Count {
                static std::size_t of(const sl::SceneObject& o) {
                    std::size_t n = 1;
                    for (std::size_t i = 0; i < o.childCount(); ++i) n += of(o.child(i));
                    return n;
                }
            };
            if (levels.levelParent) inside = Count::of(*levels.levelParent);
            outsideAtLevelStart.push_back(run.scene().objectCount() - inside);
            pendingCount_ = false;
        }
    }

    int loads_ = 0;
    bool pendingCount_ = false;
};
