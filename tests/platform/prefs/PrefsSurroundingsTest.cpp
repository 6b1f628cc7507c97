// What stands beside the save file and in its path: the lock file, symbolic links, names of folders,
// corrupt copies that cannot be moved aside, and names no message may echo raw.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "PrefsFixture.h"
#include "platform/prefs/Prefs.h"

namespace sl::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using PrefsSurroundings = PrefsFixture;

// Every way the lock cannot be taken ends the same: the save is read, one line says why, and
// nothing is written, so two copies never save over each other in turn.
TEST_F(PrefsSurroundings, ALockThatCannotBeTakenMeansReadOnlyPlayWithOneLine) {
    const struct {
        const char* name;
        std::function<void(const fs::path& lock)> make;
        const char* said;
    } cases[] = {
        {"folder", [](const fs::path& lock) { fs::create_directory(lock); }, "Is a directory"},
        {"named pipe", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); },
         "named pipe"},
        {"link to a file",
         [this](const fs::path& lock) {
             writeBytes(dir_ / "elsewhere", "");
             fs::create_symlink(dir_ / "elsewhere", lock);
         },
         "symbolic links"},
        {"dangling link", [this](const fs::path& lock) { fs::create_symlink(dir_ / "nowhere", lock); },
         "symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        warnings_.clear();
        writeBytes(file_, R"({"LevelNum": 4})");
        c.make(dir_ / "prefs.json.lock");
        {
            Prefs prefs = open();
            EXPECT_TRUE(prefs.readOnly());
            ASSERT_EQ(warnings_.size(), 1u);
            EXPECT_NE(warnings_[0].find("cannot be locked"), std::string::npos) << warnings_[0];
            EXPECT_NE(warnings_[0].find(c.said), std::string::npos) << warnings_[0];
            EXPECT_NE(warnings_[0].find("playing on without saving"), std::string::npos) << warnings_[0];
            EXPECT_EQ(prefs.getInt("LevelNum"), 4);
            prefs.setInt("LevelNum", 10);
            prefs.deleteAll();
            EXPECT_EQ(prefs.getInt("LevelNum", 1), 1);
        }
        EXPECT_EQ(onDisk(), json({{"LevelNum", 4}}));
        EXPECT_EQ(warnings_.size(), 1u);
        EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
    }
}

// The lock lives on the open file. A lock file deleted or replaced under a running copy lets a
// second copy lock the new one: the first notices before its next write and stops saving.
TEST_F(PrefsSurroundings, ALockFileTakenAwayIsNoticedBeforeTheNextWrite) {
    const fs::path lock = dir_ / "prefs.json.lock";
    const struct {
        const char* name;
        std::function<void()> takeAway;
    } cases[] = {
        {"deleted", [&] { fs::remove(lock); }},
        {"replaced",
         [&] {
             writeBytes(dir_ / "new.lock", "");
             fs::rename(dir_ / "new.lock", lock);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        warnings_.clear();
        Prefs first = open();
        first.setInt("LevelNum", 4);
        c.takeAway();
        // The second copy finds the lock free and plays as the writer.
        Prefs second = open();
        EXPECT_FALSE(second.readOnly());
        second.setInt("LevelNum", 10);
        EXPECT_TRUE(warnings_.empty());

        first.setInt("TotalMoney", 30);
        first.setInt("LevelNum", 5);
        EXPECT_TRUE(first.readOnly());
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("lost its lock"), std::string::npos) << warnings_[0];
        EXPECT_EQ(onDisk(), json({{"LevelNum", 10}}));
        EXPECT_EQ(first.getInt("TotalMoney"), 30);
    }
}

// A save that is a symbolic link (a synced folder, say) stays one: each save replaces the file it
// leads to, whole, and the lock and the temporary files sit beside that file.
TEST_F(PrefsSurroundings, ASymlinkedSaveIsWrittenThroughToItsTarget) {
    const struct {
        const char* name;
        fs::path link;  // what the link holds
        bool targetExists;
        bool chained;  // a link to a link to the file
    } cases[] = {
        {"relative link", "synced/prefs.json", true, false},
        {"absolute link", "", true, false},
        {"dangling link", "synced/prefs.json", false, false},
        {"link to a link", "synced/link.json", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "synced");
        warnings_.clear();
        const fs::path target = dir_ / "synced" / "prefs.json";
        if (c.targetExists) writeBytes(target, R"({"LevelNum": 4})");
        if (c.chained) fs::create_symlink("prefs.json", dir_ / "synced" / "link.json");
        fs::create_symlink(c.link.empty() ? target : c.link, file_);
        {
            Prefs prefs = open();
            EXPECT_FALSE(prefs.readOnly());
            EXPECT_EQ(prefs.getInt("LevelNum", 1), c.targetExists ? 4 : 1);
            prefs.setInt("LevelNum", 5);
        }
        EXPECT_TRUE(fs::is_symlink(file_));
        json saved = json::parse(readBytes(target));
        saved.erase("saveVersion");
        EXPECT_EQ(saved, json({{"LevelNum", 5}}));
        EXPECT_TRUE(fs::exists(dir_ / "synced" / "prefs.json.lock"));
        EXPECT_FALSE(fs::exists(dir_ / "prefs.json.lock"));
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
        EXPECT_TRUE(warnings_.empty()) << warnings_[0];
        EXPECT_EQ(open().getInt("LevelNum"), 5);
    }
}

// A path that names a folder is refused before anything is made, so it cannot leave behind a
// folder where a later start looks for its file.
TEST_F(PrefsSurroundings, APathThatNamesAFolderIsRefusedWithNothingCreated) {
    for (const char* path : {"sub/prefs.json/", "sub/prefs.json/.", "sub/prefs.json/..", "sub/."}) {
        SCOPED_TRACE(path);
        file_ = dir_ / path;
        try {
            open();
            ADD_FAILURE() << "opened";
        } catch (const PrefsError& e) {
            EXPECT_NE(std::string(e.what()).find("names a folder"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(dir_ / "sub"));
    }
    EXPECT_TRUE(warnings_.empty());
}

// With every corrupt copy taken and the last one a folder, the corrupt file cannot be moved aside:
// it stays exactly as it was and the run plays on without saving.
TEST_F(PrefsSurroundings, ACorruptSaveThatCannotBeKeptAsideIsNeverWrittenOver) {
    for (int copy = 1; copy < Prefs::kMaxCorruptCopies; ++copy)
        writeBytes(dir_ / ("prefs.json.corrupt" + (copy > 1 ? "." + std::to_string(copy) : "")), "kept");
    fs::create_directory(dir_ / ("prefs.json.corrupt." + std::to_string(Prefs::kMaxCorruptCopies)));
    const std::string corrupt = R"({"LevelNum": 9, "TotalMoney": )";
    writeBytes(file_, corrupt);
    {
        Prefs prefs = open();
        EXPECT_TRUE(prefs.readOnly());
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("could not be kept aside"), std::string::npos) << warnings_[0];
        prefs.setInt("LevelNum", 2);
    }
    EXPECT_EQ(readBytes(file_), corrupt);
    EXPECT_EQ(warnings_.size(), 1u);
}

// A save the game has read can always be written again: one that leaves no room under the limit
// as written back is kept aside as corrupt, and one just inside the room takes the game's keys.
TEST_F(PrefsSurroundings, AReadSaveIsAlwaysWritableAgain) {
    for (const std::size_t size :
         {Prefs::kMaxLoadedBytes, Prefs::kMaxLoadedBytes + 1, Prefs::kMaxFileBytes - 5}) {
        SCOPED_TRACE(size);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        warnings_.clear();
        json content = {{"LevelNum", 4}, {"pad", ""}};
        content["pad"] = std::string(size - Prefs::render(content).size(), 'x');
        ASSERT_EQ(Prefs::render(content).size(), size);
        writeBytes(file_, Prefs::render(content));
        Prefs prefs = open();
        const bool fits = size <= Prefs::kMaxLoadedBytes;
        EXPECT_EQ(warnings_.size(), fits ? 0u : 1u);
        for (const char* key : {"LevelNum", "TotalMoney", "initPeopleNum", "income", "incomePrice",
                                "initPrice", "sound", "vibrator", "VibratorEnable", "GuidePanel"})
            prefs.setInt(key, -2147483647 - 1);
        EXPECT_EQ(warnings_.size(), fits ? 0u : 1u) << warnings_.back();
        EXPECT_EQ(onDisk(), prefs.content());
    }
}

// Names from outside go into messages quoted, escaped and cut, so every warning is one line that
// cannot move the cursor or recolour the terminal.
TEST_F(PrefsSurroundings, EchoedPathsAreQuotedEscapedAndCut) {
    const struct {
        const char* name;
        std::string file;
        const char* shows;
    } cases[] = {
        {"new line and escape", "save\n\x1b[31mred.json", "\\n\\x1b[31m"},
        {"300 bytes", std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(100, 'c'),
         "bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings_.clear();
        file_ = dir_ / c.file;
        fs::create_directories(file_.parent_path());
        writeBytes(file_, "not json");
        open();
        ASSERT_EQ(warnings_.size(), 1u);
        const std::string& line = warnings_[0];
        EXPECT_NE(line.find(c.shows), std::string::npos) << line;
        for (const char ch : line) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << line;
        EXPECT_LT(line.size(), 400u) << line;
    }
}

}  // namespace
}  // namespace sl::test
