// Whole-game runs to the end of a level, shared by the finish tests and the soak: a level from
// its text, a script, and the outcome.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "framework/NameCode.h"
#include "levels/LevelLoader.h"

namespace finish_runs {

using namespace sl;

struct LevelRun {
    sl::GameRun run;
    LevelRun(const std::string& levelText, int crowd) : run(settings(levelText, crowd)) {}
    static sl::GameRunSettings settings(const std::string& levelText, int crowd) {
        sl::GameRunSettings s;
        s.prefs = std::make_shared<sl::Prefs>();
        s.prefs->setInt(NameCode::initPeopleNum, crowd);
        s.levels = {buildLevelTemplate(parseLevel(levelText, "finish.json"))};
        return s;
    }
    bool decided() const { return run.eventCount("Win") + run.eventCount("Fail") > 0; }
    // Plays `script` (after the tap that starts the level) until the level is decided or
    // `seconds` have passed.
    void play(const std::string& script, double seconds) {
        run.playScript(sl::parseScript("0.5 tap start\n" + script, "finish.txt"), "finish.txt");
        while (run.scene().clock().time() < seconds && !decided()) run.frame();
    }
    void more(double seconds) {
        const double until = run.scene().clock().time() + seconds;
        while (run.scene().clock().time() < until) run.frame();
    }
    int active() const { return run.report()["crowd"]["active"]; }
};

inline std::string bossLevel(int hp) {
    return R"({ "name": "Boss", "stones": [ { "at": [0, 0, 0], "radius": 2.2, "places": 12 } ],
        "finish": { "at": [0, 0, 8], "radius": 4, "places": 60, "boss": { "hp": )" +
           std::to_string(hp) + " } } }";
}

// Against a boss of hp H, the smallest winning crowd is H and every larger crowd wins too.
inline void expectBossSweepMonotonic(const std::vector<int>& hps, int largestCrowd) {
    for (int hp : hps) {
        std::string outcomes;
        for (int crowd = 1; crowd <= largestCrowd; ++crowd) {
            LevelRun r(bossLevel(hp), crowd);
            r.play("+0.5 aim 0 8\n", 40);
            outcomes += r.run.eventCount("Win") ? 'W' : r.run.eventCount("Fail") ? 'F' : '-';
        }
        const std::size_t firstWin = outcomes.find('W');
        EXPECT_EQ(outcomes.find('-'), std::string::npos) << "hp " << hp << ": " << outcomes;
        ASSERT_NE(firstWin, std::string::npos) << "hp " << hp << ": " << outcomes;
        EXPECT_EQ(outcomes.find('F', firstWin), std::string::npos) << "hp " << hp << ": " << outcomes;
        EXPECT_EQ(static_cast<int>(firstWin) + 1, hp) << "hp " << hp << ": " << outcomes;
    }
}

// An enemy stone, a recruit stone and an enemy crowd at the finish, jumped at different paces:
// some jumps leave a stone while its fight goes on or while recruits are still joining.
inline std::string foesLevel() {
    return R"({ "name": "Foes", "stones": [
            { "at": [0, 0, 0], "radius": 2.2, "places": 12 },
            { "at": [0, 0, 7], "radius": 2.4, "places": 14, "enemies": 3 },
            { "at": [0, 0, 14], "radius": 2.4, "places": 14, "recruits": 3 } ],
        "doors": [ { "at": [0, 1.5, 10.5], "op": "+", "value": 4 } ],
        "finish": { "at": [0, 0, 22], "radius": 4, "places": 60, "enemies": 8 } })";
}

// Each aim comes `pause` seconds after the one before; an aim made before the crowd has landed
// is lost, so later aims at the finish make up for it (from the first stones they fall short and
// land on the next one).
inline std::string pacedScript(double pause) {
    const std::string gap = "+" + std::to_string(pause);
    return "+0.5 aim 0 7\n" + gap + " aim 0 14\n" + gap + " aim 0 21\n+2 aim 0 21\n+2 aim 0 21\n";
}

inline void expectEveryRunDecided(const std::vector<int>& crowds, const std::vector<double>& pauses) {
    for (int crowd : crowds)
        for (double pause : pauses) {
            LevelRun r(foesLevel(), crowd);
            r.play(pacedScript(pause), 60);
            EXPECT_TRUE(r.decided()) << "crowd " << crowd << ", " << pause << " s between jumps:\n"
                                     << r.run.report().dump(1);
        }
}

}  // namespace finish_runs
