// Sound in whole-game runs: the first level played through a script gives the expected effects at
// the expected moments over the music; the sound switch off gives no effect and no music, in the
// report and in what the mixer produces; the switch brings both back at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "framework/AudioManager.h"
#include "framework/ManagerRegistry.h"
#include "framework/MusicLevel.h"
#include "framework/NameCode.h"
#include "levels/LevelCheck.h"
#include "platform/audio/AudioService.h"

using namespace sl;

namespace {

// The first level's route, then collect on the level-complete panel.
constexpr const char* kRoute =
    "0.2 tap start\n0.5 aim 0 7\n+2 aim 1.5 14\n+2 aim -1 21\n+2 aim 0 29.5\n12 tap next\n";

// Everything the mixer produces during the run.
struct Loudest : MixTap {
    float peak = 0;
    std::size_t frames = 0;
    void take(const float* mono, std::size_t n) override {
        for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(mono[i]));
        frames += n;
    }
};

struct Sound {
    double t;
    std::string name;
};

struct Game {
    GameRun run;
    Loudest mixed;
    explicit Game(std::shared_ptr<Prefs> prefs) : run(settings(std::move(prefs))) {
        run.scene().service<AudioService>().mixer().setTap(&mixed);
    }
    ~Game() { run.scene().service<AudioService>().mixer().setTap(nullptr); }
    static GameRunSettings settings(std::shared_ptr<Prefs> prefs) {
        GameRunSettings s;
        s.prefs = std::move(prefs);
        for (const LevelDefinition& def : loadLevels(STONELEAP_LEVELS_DIR))
            s.levels.push_back(buildLevelTemplate(def));
        return s;
    }
    void play(const std::string& script, double seconds) {
        run.playScript(parseScript(script, "sound.txt"), "sound.txt");
        run.runUntil(seconds);
    }
    std::vector<Sound> sounds() const {
        std::vector<Sound> out;
        const auto report = run.report();
        for (const auto& s : report["sounds"])
            out.push_back({s["t"].get<double>(), s["name"].get<std::string>()});
        return out;
    }
    double eventTime(const std::string& name) const {
        const auto report = run.report();
        for (const auto& e : report["events"])
            if (e["name"] == name) return e["t"].get<double>();
        return -1;
    }
};

std::vector<double> timesOf(const std::vector<Sound>& sounds, const std::string& name) {
    std::vector<double> t;
    for (const Sound& s : sounds)
        if (s.name == name) t.push_back(s.t);
    return t;
}

TEST(Sound, TheFirstLevelSoundsAtItsMoments) {
    Game g(std::make_shared<Prefs>());
    g.play(kRoute, 16);
    const std::vector<Sound> sounds = g.sounds();
    std::string all;
    for (const Sound& s : sounds) all += std::to_string(s.t) + " " + s.name + "\n";
    SCOPED_TRACE(all);

    EXPECT_EQ(g.run.report()["music"], "playing");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front().name, "music");
    EXPECT_LT(sounds.front().t, 0.05) << "from the start";

    // The start hint's tap, at its time.
    ASSERT_EQ(timesOf(sounds, "tap").size(), 2u) << "start, then collect";
    EXPECT_NEAR(timesOf(sounds, "tap")[0], 0.2, 0.05);
    EXPECT_NEAR(timesOf(sounds, "tap")[1], 12.0, 0.05);

    // One jump per volley, however many members jump: four aims, four jumps, each within half a
    // second of its aim starting.
    const std::vector<double> jumps = timesOf(sounds, "jump");
    ASSERT_EQ(jumps.size(), 4u);
    for (auto [jump, aim] : {std::pair{0, 0.5}, {1, 2.5}, {2, 4.5}, {3, 6.5}})
        EXPECT_TRUE(jumps[static_cast<std::size_t>(jump)] > aim &&
                    jumps[static_cast<std::size_t>(jump)] < aim + 0.5)
            << "jump " << jump;

    // The level's door adds members during the first jump.
    ASSERT_EQ(timesOf(sounds, "doorGood").size(), 1u);
    EXPECT_TRUE(timesOf(sounds, "doorGood")[0] > jumps[0] && timesOf(sounds, "doorGood")[0] < jumps[1]);
    EXPECT_TRUE(timesOf(sounds, "doorBad").empty());

    // The boss goes down and the win sounds at the "Win" event.
    const double win = g.eventTime("Win");
    ASSERT_GT(win, 0);
    ASSERT_EQ(timesOf(sounds, "win").size(), 1u);
    EXPECT_DOUBLE_EQ(timesOf(sounds, "win")[0], win);
    ASSERT_EQ(timesOf(sounds, "bossFall").size(), 1u);
    EXPECT_LE(timesOf(sounds, "bossFall")[0], win);
    EXPECT_TRUE(timesOf(sounds, "lose").empty());

    // The payout's coins land after the collect, as a ripple: never two closer than the coin's gap.
    const std::vector<double> coins = timesOf(sounds, "coin");
    ASSERT_GE(coins.size(), 3u);
    EXPECT_GT(coins.front(), 12.0);
    for (std::size_t i = 1; i < coins.size(); ++i)
        EXPECT_GE(coins[i] - coins[i - 1], AudioManager::minimumGap(BuiltInClip::Coin) - 1e-3);

    EXPECT_GT(g.mixed.peak, 0.2f) << "heard";
    EXPECT_LE(g.mixed.peak, Mixer::kCeiling + 1e-6f);
    EXPECT_EQ(g.mixed.frames, 16u * 48000u);
}

TEST(Sound, TheSwitchStoredOffGivesNoEffectAndNoMusicAndTurnsBothBackAtOnce) {
    auto prefs = std::make_shared<Prefs>();
    prefs->setInt(NameCode::PreSound, 0);
    {
        Game g(prefs);
        g.play(kRoute, 16);
        EXPECT_TRUE(g.sounds().empty());
        EXPECT_EQ(g.run.report()["music"], "muted");
        EXPECT_EQ(g.mixed.peak, 0.0f) << "not a sample of sound";
        EXPECT_EQ(g.eventTime("Win") > 0, true) << "the game plays on";
    }
    // On again from the settings menu at 1 s: the music and the effects return together; the
    // menu's own tap before it stays silent.
    Game g(prefs);
    g.play("0.5 tap settings\n1 tap sound\n1.5 tap start\n2 aim 0 7\n", 4);
    const std::vector<Sound> sounds = g.sounds();
    ASSERT_GE(sounds.size(), 4u);
    EXPECT_EQ(sounds[0].name, "music");
    EXPECT_NEAR(sounds[0].t, 1.0, 0.05);
    EXPECT_EQ(sounds[1].name, "toggle");
    EXPECT_EQ(sounds[2].name, "tap");
    EXPECT_EQ(timesOf(sounds, "jump").size(), 1u);
    EXPECT_EQ(g.run.report()["music"], "playing");
    EXPECT_EQ(g.run.report()["prefs"][NameCode::PreSound], 1);
    EXPECT_GT(g.mixed.peak, 0.1f);
}

// The tune steps aside while an effect sounds and swells back after it; a lost level fades it out
// under the level-failed panel, and the restart brings it back from its start.
TEST(Sound, TheMusicStepsAsideForEffectsAndFadesOutUnderTheFailedPanel) {
    Game g(std::make_shared<Prefs>());
    struct Moment {
        double t;
        float level;
        std::string music;
    };
    std::vector<Moment> moments;
    // Into the water between the first two stones; the restart once the panel has shown.
    g.run.playScript(parseScript("0.5 tap start\n2 aim 0 3.5\n9 tap restart\n", "sound.txt"), "sound.txt");
    g.run.runUntil(12, [&] {
        moments.push_back({g.run.scene().clock().unscaledTime(),
                           ManagerRegistry::getManager<AudioManager>().musicLevel(),
                           g.run.report()["music"]});
    });
    auto at = [&](double t) {
        for (const Moment& m : moments)
            if (m.t >= t - 1e-9) return m;
        return moments.back();
    };
    const std::vector<Sound> sounds = g.sounds();
    const double fail = g.eventTime("Fail");
    ASSERT_GT(fail, 2.0);
    ASSERT_LT(fail, 6.0);
    const std::vector<double> splashes = timesOf(sounds, "splash");
    ASSERT_FALSE(splashes.empty());

    // At rest before the first effect; down within a few frames of it, back up once it is over.
    EXPECT_FLOAT_EQ(at(0.45).level, MusicLevel::kFull);
    ASSERT_FALSE(timesOf(sounds, "tap").empty());
    EXPECT_LT(at(timesOf(sounds, "tap")[0] + 0.04).level, 0.5f) << "under the start tap";
    EXPECT_FLOAT_EQ(at(splashes.front() + 0.1).level, MusicLevel::kDucked);
    EXPECT_FLOAT_EQ(at(1.5).level, MusicLevel::kFull) << "the tap is long over";

    // Out over a second and a half after the loss, stopped under the panel (it opens 1 s after).
    EXPECT_GT(at(fail + 0.5).level, 0.0f);
    EXPECT_LT(at(fail + 0.5).level, MusicLevel::kDucked);
    EXPECT_EQ(at(fail + 0.5).music, "playing");
    EXPECT_FLOAT_EQ(at(fail + MusicLevel::kFailFadeSeconds + 0.05).level, 0.0f);
    EXPECT_EQ(at(fail + MusicLevel::kFailFadeSeconds + 0.1).music, "stopped");
    EXPECT_EQ(at(8.9).music, "stopped");

    // The restart: from its start again, heard again, rising back to full.
    const std::vector<double> heard = timesOf(sounds, "music");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[1], 9.0, 0.1);
    EXPECT_EQ(at(9.2).music, "playing");
    EXPECT_FLOAT_EQ(at(11.9).level, MusicLevel::kFull);
    EXPECT_EQ(g.run.report()["music"], "playing");
}

TEST(Sound, TheSceneHasItsTwoSourcesAndPlaysThemByName) {
    Game g(std::make_shared<Prefs>());
    g.play("", 0.5);
    AudioSource* music = AudioManager::musicSource();
    AudioSource* effects = AudioManager::effectSource();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(music->owner().name(), "Music");
    EXPECT_EQ(effects->owner().name(), "Effects");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    auto& audio = ManagerRegistry::getManager<AudioManager>();
    EXPECT_NO_THROW(audio.playSound("Music", false, true));
    EXPECT_TRUE(music->isPlaying()) << "already playing and no overlap: left as it is";
    EXPECT_THROW(audio.playSound("Drums", false, false), std::out_of_range);
}

}  // namespace
