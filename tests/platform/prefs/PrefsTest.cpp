#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <variant>

#include "PrefsFixture.h"
#include "platform/prefs/Prefs.h"

namespace sl::test {
namespace {

using nlohmann::json;

using PrefsStore = PrefsFixture;

TEST_F(PrefsStore, FreshInstallReadsDefaultsAndWritesNothing) {
    Prefs prefs = open();
    EXPECT_EQ(prefs.getInt("LevelNum", 1), 1);
    EXPECT_EQ(prefs.getFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(prefs.getString("Name", "Leap"), "Leap");
    EXPECT_FALSE(prefs.hasKey("LevelNum"));
    EXPECT_EQ(prefs.content(), json::object());
    EXPECT_TRUE(warnings_.empty());
    EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(PrefsStore, SavesTheGameStateAsOnePlainJsonObject) {
    {
        Prefs prefs = open();
        prefs.setInt("LevelNum", 3);
        prefs.setInt("TotalMoney", 10);
    }
    const json disk = onDisk();
    EXPECT_EQ(disk, json({{"LevelNum", 3}, {"TotalMoney", 10}}));
    // JSON equality treats 3 and 3.0 as equal, so the comparison above would also accept a float;
    // this pins the stored type.
    EXPECT_TRUE(disk["LevelNum"].is_number_integer());
    EXPECT_TRUE(warnings_.empty());
}

// Each value goes through a save and a fresh open, and must come back as the same type it went in.
TEST_F(PrefsStore, EveryTypeSurvivesAReopen) {
    using Value = std::variant<std::int32_t, float, std::string>;
    // The alternative held in value picks the setter and later the getter. The rows sit at the
    // edges: the int32 limits, the smallest and largest float magnitudes, and text with quotes,
    // control characters, a backslash and multi-byte UTF-8.
    const struct {
        const char* key;
        Value value;
    } cases[] = {
        {"zero", std::int32_t{0}},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"whole", 2.0f},  // a float even though it has no fraction
        {"tenth", 0.1f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", -std::numeric_limits<float>::max()},
        {"empty", std::string()},
        {"text", std::string("Stone \"Leap\"\n\xc3\xa9\t\\ \xf0\x9f\xaa\xa8")},
    };
    {
        Prefs prefs = open();
        for (const auto& c : cases) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The lambda is instantiated once per alternative, so the branches must be if
                    // constexpr: a plain if would try to compile setInt with a string.
                    if constexpr (std::is_same_v<T, std::int32_t>) prefs.setInt(c.key, v);
                    if constexpr (std::is_same_v<T, float>) prefs.setFloat(c.key, v);
                    if constexpr (std::is_same_v<T, std::string>) prefs.setString(c.key, v);
                },
                c.value);
        }
    }
    Prefs prefs = open();
    const json disk = onDisk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        if (auto* i = std::get_if<std::int32_t>(&c.value)) {
            // The defaults asked for here match none of the stored values, so a lost key cannot
            // pass as a correct read.
            EXPECT_EQ(prefs.getInt(c.key, 7), *i);
            EXPECT_TRUE(disk[c.key].is_number_integer());
        } else if (auto* f = std::get_if<float>(&c.value)) {
            EXPECT_EQ(prefs.getFloat(c.key, 7.0f), *f);
            // A float never reads as an int, not even 2.0 under "whole".
            EXPECT_EQ(prefs.getInt(c.key, 7), 7);
            EXPECT_TRUE(disk[c.key].is_number_float());
        } else {
            EXPECT_EQ(prefs.getString(c.key, "default"), std::get<std::string>(c.value));
        }
    }
    // Readable by a person: floats are written short, and whole ones still look like decimals.
    const std::string text = readBytes(file_);
    EXPECT_NE(text.find("\"whole\": 2.0"), std::string::npos) << text;
    // The comma proves that the number ends there: 0.1f widened to double would print as
    // 0.10000000149011612.
    EXPECT_NE(text.find("\"tenth\": 0.1,"), std::string::npos) << text;
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsStore, RefusedValuesLeaveTheOldOneInPlace) {
    Prefs prefs = open();
    prefs.setFloat("Speed", 1.5f);
    // JSON has no form for NaN or infinity. Each refused set gives one warning, hence two below.
    prefs.setFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    prefs.setFloat("Speed", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.getFloat("Speed"), 1.5f);
    EXPECT_EQ(warnings_.size(), 2u);
    prefs = Prefs();
    EXPECT_EQ(Prefs(file_).getFloat("Speed"), 1.5f);
}

TEST_F(PrefsStore, InvalidUtf8TextReadsTheSameNowAndAfterAReopen) {
    std::string now;
    {
        Prefs prefs = open();
        // The literal is split because a hex escape takes every hex digit after it: "\xffb" would
        // be one escape, not a byte and a letter.
        prefs.setString("Name",
                        "a\xff"
                        "b");
        now = prefs.getString("Name");
    }
    // The bad byte becomes U+FFFD, three bytes in UTF-8, so three bytes went in and five come out,
    // already before the reopen.
    EXPECT_EQ(now,
              "a\xef\xbf\xbd"
              "b");
    EXPECT_EQ(open().getString("Name"), now);
    EXPECT_TRUE(warnings_.empty());
}

// A hand-edited or older file may hold anything under a key. Each read falls back to the caller's
// default unless the value really is of the asked type, and nothing else is lost.
TEST_F(PrefsStore, WrongTypesReadTheirDefaultsAndOtherKeysSurvive) {
    const json stored = json::parse(R"({"int": 3, "neg": -4, "float": 2.5, "wholeFloat": 2.0,
        "exp": 1e2, "big": 3000000000, "small": -3000000000, "floatMax": 3.4028235e38,
        "huge": 3.5e38, "text": "x", "flag": true, "none": null, "list": [1], "map": {"a": 1}})");
    writeBytes(file_, stored.dump());
    // None of these defaults occurs in the stored data, so a fallback is told apart from a real
    // read.
    const std::int32_t di = -99;
    const float df = -99.0f;
    const std::string ds = "default";
    // Expected result of each getter per key. 1e2 parses as a float, so it reads as 100.0 but not
    // as an int. 3000000000 exceeds the int32 maximum of 2147483647 yet fits a float. 3.4028235e38
    // is, as a double, slightly above the largest float and must still read as that float, while
    // 3.5e38 must not.
    const struct {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        std::string asString;
    } cases[] = {
        // clang-format off
        {"int",        3,  3.0f,   ds},  // a whole number reads fine as a decimal
        {"neg",        -4, -4.0f,  ds},
        {"float",      di, 2.5f,   ds},
        {"wholeFloat", di, 2.0f,   ds},
        {"exp",        di, 100.0f, ds},
        {"big",        di, 3e9f,   ds},  // beyond 32 bits: not an int
        {"small",      di, -3e9f,  ds},
        {"floatMax",   di, std::numeric_limits<float>::max(), ds},
        {"huge",       di, df,     ds},  // beyond a float
        {"text",       di, df,     "x"},
        {"flag",       di, df,     ds},
        {"none",       di, df,     ds},
        {"list",       di, df,     ds},
        {"map",        di, df,     ds},
        {"absent",     di, df,     ds},
        // clang-format on
    };
    {
        Prefs prefs = open();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(prefs.getInt(c.key, di), c.asInt);
            EXPECT_EQ(prefs.getFloat(c.key, df), c.asFloat);
            EXPECT_EQ(prefs.getString(c.key, ds), c.asString);
        }
        // Forces a save, so the comparison below checks a file the store wrote and not the one the
        // test put there.
        prefs.setInt("new", 1);
    }
    json expected = stored;
    expected["new"] = 1;
    EXPECT_EQ(onDisk(), expected);
    EXPECT_TRUE(warnings_.empty());
}

// Of two copies of a save the newer must be known (a browser tab must never store an older one):
// every save raises the version in the file, which is no key of the game's.
TEST_F(PrefsStore, EverySaveRaisesTheVersionAndOldSavesReadAsVersionZero) {
    writeBytes(file_, R"({"LevelNum": 3, "TotalMoney": 12})");
    {
        Prefs prefs = open();
        EXPECT_EQ(prefs.version(), 0u);
        EXPECT_EQ(prefs.content(), json({{"LevelNum", 3}, {"TotalMoney", 12}}));
        prefs.setInt("LevelNum", 4);
        prefs.setInt("LevelNum", 4);  // no change, no save
        prefs.setInt("TotalMoney", 20);
        EXPECT_EQ(prefs.version(), 2u);
        EXPECT_EQ(versionOnDisk(), 2u);
    }
    {
        Prefs prefs = open();
        EXPECT_EQ(prefs.version(), 2u);
        EXPECT_FALSE(prefs.hasKey(Prefs::kVersionKey));
        EXPECT_EQ(prefs.content(), json({{"LevelNum", 4}, {"TotalMoney", 20}}));
        // A wipe is newer than what it wiped.
        prefs.deleteAll();
        EXPECT_EQ(versionOnDisk(), 3u);
    }
    // A version that is no whole number counts as none, and the next save starts from 1.
    writeBytes(file_, R"({"LevelNum": 2, "saveVersion": "x"})");
    Prefs prefs = open();
    EXPECT_EQ(prefs.version(), 0u);
    EXPECT_EQ(prefs.content(), json({{"LevelNum", 2}}));
    prefs.setInt("LevelNum", 5);
    EXPECT_EQ(versionOnDisk(), 1u);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsStore, SettingAKeyReplacesItsType) {
    Prefs prefs = open();
    prefs.setString("k", "text");
    prefs.setInt("k", 5);
    EXPECT_EQ(prefs.getString("k", "none"), "none");
    // Releases the file; otherwise the next open() would be read-only and warn.
    prefs = Prefs();
    EXPECT_EQ(open().getInt("k"), 5);
}

TEST_F(PrefsStore, DeletionsAreSaved) {
    {
        Prefs prefs = open();
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
        prefs.deleteKey("a");
        // Deleting an absent key is no error: the test ends with no warnings.
        prefs.deleteKey("never there");
    }
    {
        Prefs prefs = open();
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_EQ(prefs.getInt("a", -1), -1);
        EXPECT_EQ(prefs.getInt("b"), 2);
        prefs.deleteAll();
        EXPECT_FALSE(prefs.hasKey("b"));
    }
    // Deleting everything leaves an empty object in the file. A missing or empty file would parse
    // to a discarded value and fail here.
    EXPECT_EQ(onDisk(), json::object());
    EXPECT_EQ(open().content(), json::object());
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsStore, CreatesMissingFolders) {
    file_ = dir_ / "data" / "stoneleap" / "prefs.json";
    // The temporary store is destroyed at the end of this statement, so the next line reads from
    // disk.
    open().setInt("LevelNum", 2);
    EXPECT_EQ(open().getInt("LevelNum"), 2);
    EXPECT_TRUE(warnings_.empty());
}

TEST(PrefsInMemory, StoresWithoutAFile) {
    Prefs prefs;
    prefs.setInt("a", 1);
    prefs.setFloat("b", 0.25f);
    prefs.setString("c", "x");
    // 0.25 is exact in binary, so the float set above equals this double literal.
    EXPECT_EQ(prefs.content(), json({{"a", 1}, {"b", 0.25}, {"c", "x"}}));
    prefs.deleteKey("a");
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_TRUE(prefs.file().empty());
}

}  // namespace
}  // namespace sl::test
