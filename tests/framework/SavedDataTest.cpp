// Stored keys, the development wipe and the frame-rate read-out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/DataStore.h"
#include "framework/DebugManager.h"
#include "framework/DevMode.h"
#include "framework/FpsReadout.h"
#include "framework/NameCode.h"
#include "framework/StarRecord.h"
#include "framework/StoredValues.h"
#include "platform/core/Log.h"
#include "platform/core/RunContext.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "rules/Economy.h"

using namespace sl;

namespace {

// GoogleTest makes a new fixture object for each test, so the run, and whatever the static
// DataStore calls put in it, lasts for one test only.
class SavedData : public ::testing::Test {
  protected:
    // Its store starts empty, in memory.
    sl::RunContext run;
};

TEST_F(SavedData, FreshInstallReadsTheDefaultsOfEachReader) {
    struct Key {
        const std::string& name;
        int fallback;
    };
    // What every reader passes as its default, read on an empty store.
    const Key keys[] = {{NameCode::LevelNum, 1},     {NameCode::TotalMoney, 0}, {NameCode::initPeopleNum, 1},
                        {NameCode::incomePrice, 15}, {NameCode::initPrice, 10}, {NameCode::PreSound, 1},
                        {NameCode::PreVibrator, 1}};
    for (const Key& k : keys) EXPECT_EQ(DataStore::getInt(k.name, k.fallback), k.fallback) << k.name;
    // Two readers of "income" see different defaults while it is absent.
    EXPECT_EQ(DataStore::getInt(NameCode::income, 1), 1);
    // The read above did not store its default, or this one would give 1. An absent key also
    // returns the caller's default as it is: 0 comes back here, while a stored 0 is read as 1.
    EXPECT_EQ(DataStore::getInt(NameCode::income, 0), 0);
    // Pins the stored spelling itself: under another name, the switches in existing saves would no
    // longer be found.
    EXPECT_EQ(NameCode::PreSound, "sound");
    EXPECT_EQ(NameCode::PreVibrator, "vibrator");
}

TEST_F(SavedData, ForwardsEveryTypeAndDeletion) {
    DataStore::setInt("i", 7);
    DataStore::setFloat("f", 2.5f);
    DataStore::setString("s", "x");
    EXPECT_EQ(DataStore::getInt("i", 0), 7);
    EXPECT_FLOAT_EQ(DataStore::getFloat("f", 0), 2.5f);
    EXPECT_EQ(DataStore::getString("s", ""), "x");
    DataStore::deleteData("i");
    // The default of -1 differs from the 7 stored before, so it can only come back if the key is
    // really gone.
    EXPECT_EQ(DataStore::getInt("i", -1), -1);
}

// A run with the debug manager on a save file of its own.
struct DebugScene {
    // Declared before the scene and so destroyed after it: the log sink writes here for as long as
    // the scene lives.
    std::vector<std::string> log;
    sl::Scene scene;
    // The initializer uses scene, so this member has to stay below it.
    sl::Input& input = scene.addService<sl::Input>();
    DebugManager& debug;
    // The scene, its input service and the manager are made first, in member order; the body then
    // sets the mode, save, sink and log flag. No frame has run by then, so the manager's first
    // frame sees them all. A null save leaves the run on its own store.
    explicit DebugScene(bool dev, std::shared_ptr<sl::Prefs> save = nullptr, bool logEnabled = true)
        : debug(scene.createObject("debug").add<DebugManager>()) {
        DevMode::set(dev);
        if (save) DataStore::bind(std::move(save));
        sl::Log::setSink([this](std::string_view l) { log.emplace_back(l); });
        debug.logEnabled = logEnabled;
    }
    // Press and release each get a frame of their own, so the key counts as down for one whole
    // frame and is up again when this returns.
    void pressD() {
        input.inject(sl::InputEvent::keyDown(sl::Key::D));
        scene.frame(1.0 / 60);
        input.inject(sl::InputEvent::keyUp(sl::Key::D));
        scene.frame(1.0 / 60);
    }
};

TEST(DebugKeys, DKeyWipesTheSaveOnlyInDevelopmentRuns) {
    auto save = std::make_shared<sl::Prefs>();
    save->setInt(NameCode::LevelNum, 4);
    {
        // The block ends the player's run before the development run starts. The save is shared by
        // pointer and outlives both, so the second run meets what the first one left.
        DebugScene player(false, save);
        player.pressD();
        EXPECT_EQ(save->getInt(NameCode::LevelNum, 1), 4);
        EXPECT_TRUE(player.log.empty());
    }
    DebugScene dev(true, save);
    dev.pressD();
    // 1 is the default passed here, not a stored value: the 4 is gone.
    EXPECT_EQ(save->getInt(NameCode::LevelNum, 1), 1);
    EXPECT_EQ(dev.log, (std::vector<std::string>{"dev: DeleteAll:------------------------------------"}));
}

TEST(DebugKeys, LogSwitchFollowsLogEnabledOnTheFirstFrame) {
    DebugScene quiet(false, nullptr, false);
    // Still on although logEnabled is already false, because the field takes effect only when a
    // frame runs.
    EXPECT_TRUE(sl::Log::enabled());
    quiet.scene.frame(1.0 / 60);
    EXPECT_FALSE(sl::Log::enabled());
}

TEST(FPSReadout, FirstRefreshComesOnTheFirstFrameThenEveryHalfSecond) {
    sl::Scene scene;
    auto& o = scene.createObject("fps");
    auto& text = o.add<sl::Text>();
    auto& fps = o.add<FpsReadout>();
    fps.fpsText = &text;
    scene.clock().setTimeScale(0.25f);  // the read-out runs on unscaled time
    scene.frame(1.0 / 60);
    EXPECT_EQ(text.text(), "FPS: 60");
    // 14 frames of 1/30 s make about 0.47 s, just short of the next refresh, so the text from the
    // first frame stands.
    for (int i = 0; i < 14; ++i) scene.frame(1.0 / 30);
    EXPECT_EQ(text.text(), "FPS: 60");
    // Now 17 frames, about 0.57 s of real time. On the clock scaled by 0.25 that would be only
    // 0.14 s, and the text would not have changed.
    for (int i = 0; i < 3; ++i) scene.frame(1.0 / 30);  // the 0.5 s are up
    EXPECT_EQ(text.text(), "FPS: 30");
    fps.isShowFPS = false;
    // Six seconds, enough for twelve refreshes. Switched off, the read-out leaves its last text
    // standing and does not clear it.
    for (int i = 0; i < 60; ++i) scene.frame(1.0 / 10);
    EXPECT_EQ(text.text(), "FPS: 30");
}

}  // namespace

namespace {

// A save is outside input: each known key is read through its rule, and a fault is told once.
TEST(StoredValueRules, EveryKnownKeyIsReadThroughItsRule) {
    sl::RunContext run;
    // Kept in a local because the table below holds references to its keys, and three rows share
    // this one.
    const std::string starsOfLevelFour = StarRecord::keyFor(4);
    const auto file = std::filesystem::path(::testing::TempDir()) / "stored-value-rules.json";
    // Each row gives the save's text, the key, the default passed to getInt, the value that must
    // come back and whether a warning is due. Whole numbers beyond a range mostly go to its nearer
    // end: sound 2 reads 1, and -5 reads 0. Prices do not: incomePrice 0 reads 15 and initPrice -5
    // reads 10, the same as their defaults. LevelNum 1e30 reads 1, while the huge whole number
    // above it reads the maximum. A missing key gives the default without a warning.
    const struct {
        const char* json;
        const std::string& key;
        int startValue;
        int expected;
        bool warns;
    } cases[] = {
        // clang-format off
        {R"({"sound": 2})",                 NameCode::PreSound,      1, 1,             true},
        {R"({"sound": -5})",                NameCode::PreSound,      1, 0,             true},
        {R"({"sound": 0})",                 NameCode::PreSound,      1, 0,             false},
        {R"({"sound": "on"})",              NameCode::PreSound,      1, 1,             true},
        {R"({"sound": 1.0})",               NameCode::PreSound,      1, 1,             true},
        {R"({"sound": true})",              NameCode::PreSound,      1, 1,             true},
        {R"({"vibrator": -5})",             NameCode::PreVibrator,   1, 0,             true},
        {R"({"VibratorEnable": 7})",        NameCode::VibratorEnable, 1, 1,            true},
        {R"({})",                           NameCode::PreSound,      1, 1,             false},
        {R"({"LevelNum": 2147483647})",     NameCode::LevelNum,      1, StoredValues::kMaxLevelNum, true},
        {R"({"LevelNum": 18446744073709551615})", NameCode::LevelNum, 1, StoredValues::kMaxLevelNum, true},
        {R"({"LevelNum": 0})",              NameCode::LevelNum,      1, 1,             true},
        {R"({"LevelNum": -3})",             NameCode::LevelNum,      1, 1,             true},
        {R"({"LevelNum": 1e30})",           NameCode::LevelNum,      1, 1,             true},
        {R"({"LevelNum": 12})",             NameCode::LevelNum,      1, 12,            false},
        {R"({"initPeopleNum": 100000})",    NameCode::initPeopleNum, 1, economy::kHighestCrowdLevel, true},
        {R"({"initPeopleNum": 19})",        NameCode::initPeopleNum, 1, 19,            false},
        {R"({"income": 0})",                NameCode::income,        0, 1,             true},
        {R"({"income": 1000000})",          NameCode::income,        1, economy::kHighestIncomeLevel, true},
        {R"({"TotalMoney": -1})",           NameCode::TotalMoney,    0, 0,             true},
        {R"({"TotalMoney": 3000000000})",   NameCode::TotalMoney,    0, 2147483647,    true},
        {R"({"incomePrice": 0})",           NameCode::incomePrice,   15, 15,           true},
        {R"({"initPrice": -5})",            NameCode::initPrice,     10, 10,           true},
        {R"({"initPrice": 30})",            NameCode::initPrice,     10, 30,           false},
        {R"({"Stars4": 2})",                starsOfLevelFour,        0, 2,             false},
        {R"({"Stars4": 7})",                starsOfLevelFour,        0, 3,             true},
        {R"({"Stars4": -1})",               starsOfLevelFour,        0, 0,             true},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before Prefs opens the file.
        std::ofstream(file) << c.json;
        std::vector<std::string> warnings;
        // A new store for each case, so no value or warning carries over from the row before.
        DataStore::bind(
            std::make_shared<Prefs>(file, [&](const std::string& line) { warnings.push_back(line); }));
        EXPECT_EQ(DataStore::getInt(c.key, c.startValue), c.expected);
        // The second read must give the same value and add no warning; the size check below would
        // see 2 if the fault were told on each read.
        EXPECT_EQ(DataStore::getInt(c.key, c.startValue), c.expected);
        // An ASSERT, because the code below reads warnings[0], which does not exist when the list
        // is empty.
        ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_NE(warnings[0].find("\"" + c.key + "\""), std::string::npos) << warnings[0];
        }
        // Unbound before warnings goes out of scope, as the store's callback holds a reference to
        // it.
        DataStore::bind(nullptr);
    }
    // Keys without a rule, such as a finished tutorial's name, read as stored.
    DataStore::setInt("GuideFirstJump", 5);
    // 5 comes back unchanged, where the sound switch would have been cut to 1.
    EXPECT_EQ(DataStore::getInt("GuideFirstJump", 0), 5);
    std::filesystem::remove(file);
    // Removing a file that is not there only returns false, so the cleanup does not depend on a
    // lock file having been made.
    std::filesystem::remove(file.string() + ".lock");
}

// The best stars per level: kept only when better, summed over the levels, the other keys ignored.
TEST(StarRecord, KeepsEachLevelsBestAndSumsThem) {
    sl::RunContext run;
    DataStore::bind(std::make_shared<Prefs>());
    EXPECT_EQ(StarRecord::total(), 0);
    EXPECT_EQ(StarRecord::keep(1, 2), 2);
    // keep returns the best after the call, not the stars just passed: one star after two still
    // gives 2, and the stored value stays.
    EXPECT_EQ(StarRecord::keep(1, 1), 2);
    EXPECT_EQ(StarRecord::keep(1, 3), 3);
    EXPECT_EQ(StarRecord::keep(12, 1), 1);
    EXPECT_EQ(DataStore::getInt("Stars12", 0), 1);
    // Near misses of a valid key: no number, a leading zero, a letter for the number, a missing s
    // and a minus sign. Each is stored as 3, so one taken for a record would show in the total.
    for (const char* other : {"Stars", "Stars01", "StarsX", "Star3", "Stars-2"}) {
        EXPECT_FALSE(StarRecord::isStarsKey(other)) << other;
        DataStore::setInt(other, 3);
    }
    DataStore::setInt(NameCode::LevelNum, 13);
    // 3 for level 1 and 1 for level 12. Neither the five stray values nor LevelNum's 13 is added.
    EXPECT_EQ(StarRecord::total(), 4);
    DataStore::bind(nullptr);
}

}  // namespace
