// What happens to the save file when the disk is against us: corrupt content, folders we cannot
// write, and saves cut short by a failure or a killed process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "PrefsFixture.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsFileSystem.h"

namespace sl::test {
namespace {

using nlohmann::json;

using PrefsRecovery = PrefsFixture;

TEST_F(PrefsRecovery, CorruptFileIsKeptAsideAndTheNextSaveStartsClean) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", R"({"LevelNum": 3, "Tot)"},
        {"array", "[1, 2, 3]"},
        {"number", "42"},
        {"string", R"("LevelNum")"},
        {"trailing junk", R"({"LevelNum": 3} x)"},
        {"bad utf-8", "{\"Name\": \"\xff\xfe\"}"},
        {"binary", std::string("\x00\x01\xfe\xff{\x00\"", 7)},
        {"empty", ""},
    };
    const auto kept = dir_ / "prefs.json.corrupt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings_.clear();
        std::filesystem::remove(kept);
        writeBytes(file_, c.bytes);
        {
            Prefs prefs = open();
            ASSERT_EQ(warnings_.size(), 1u);
            EXPECT_NE(warnings_[0].find("corrupt"), std::string::npos) << warnings_[0];
            EXPECT_EQ(prefs.getInt("LevelNum", 1), 1);
            EXPECT_EQ(prefs.content(), json::object());
            EXPECT_EQ(readBytes(kept), c.bytes);

            prefs.setInt("LevelNum", 4);
        }
        EXPECT_EQ(onDisk(), json({{"LevelNum", 4}}));
        EXPECT_EQ(readBytes(kept), c.bytes);
        EXPECT_EQ(open().getInt("LevelNum"), 4);
        EXPECT_EQ(warnings_.size(), 1u);
    }
}

TEST_F(PrefsRecovery, SomethingOtherThanAFileAtThePathIsMovedAsideToo) {
    std::filesystem::create_directory(file_);
    Prefs prefs = open();
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "prefs.json.corrupt"));
    prefs.setInt("a", 1);
    EXPECT_EQ(onDisk(), json({{"a", 1}}));
}

// Tests may run as root, which writes through any permission bits, so the folders here are made
// impossible by a regular file standing where a folder should be.
TEST_F(PrefsRecovery, UnwritableFolderWarnsOnceAndPlaysOnInMemory) {
    writeBytes(dir_ / "blocker", "not a folder");
    const std::filesystem::path cases[] = {
        dir_ / "blocker" / "prefs.json",
        dir_ / "blocker" / "sub" / "prefs.json",
    };
    for (const auto& path : cases) {
        SCOPED_TRACE(path.string());
        warnings_.clear();
        file_ = path;
        Prefs prefs = open();
        EXPECT_TRUE(warnings_.empty());
        prefs.setInt("LevelNum", 5);
        prefs.setFloat("Volume", 0.5f);
        prefs.setString("Name", "x");
        prefs.deleteKey("Name");
        EXPECT_EQ(warnings_.size(), 1u);
        EXPECT_EQ(prefs.getInt("LevelNum"), 5);
        EXPECT_EQ(prefs.getFloat("Volume"), 0.5f);
        EXPECT_FALSE(prefs.hasKey("Name"));
    }
    EXPECT_EQ(readBytes(dir_ / "blocker"), "not a folder");
}

// Passes everything to the real disk, but lets a test step in before a chosen operation.
class HookedFileSystem final : public PrefsFileSystem {
  public:
    std::function<bool(std::string_view bytes)> beforeWrite;
    std::function<bool()> beforeReplace;

    ReadResult readFile(const std::filesystem::path& f, std::string& bytes, std::string& error) override {
        return real_->readFile(f, bytes, error);
    }
    bool createDirectories(const std::filesystem::path& d, std::string& error) override {
        return real_->createDirectories(d, error);
    }
    bool writeDurably(const std::filesystem::path& f, std::string_view bytes, std::string& error) override {
        if (beforeWrite && !beforeWrite(bytes)) {
            error = "refused by test";
            return false;
        }
        return real_->writeDurably(f, bytes, error);
    }
    bool replace(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::string& error) override {
        if (beforeReplace && !beforeReplace()) {
            error = "refused by test";
            return false;
        }
        return real_->replace(from, to, error);
    }
    bool remove(const std::filesystem::path& f, std::string& error) override {
        return real_->remove(f, error);
    }

  private:
    std::shared_ptr<PrefsFileSystem> real_ = posixPrefsFileSystem();
};

const json kGood = {{"LevelNum", 3}, {"TotalMoney", 10}};

TEST_F(PrefsRecovery, FailedSaveKeepsTheLastGoodFileWhole) {
    {
        Prefs prefs = open();
        prefs.setInt("LevelNum", 3);
        prefs.setInt("TotalMoney", 10);
    }
    const std::string good = readBytes(file_);
    ASSERT_EQ(json::parse(good), kGood);

    for (const char* step : {"write", "replace"}) {
        SCOPED_TRACE(step);
        warnings_.clear();
        auto fs = std::make_shared<HookedFileSystem>();
        if (std::string(step) == "write") {
            fs->beforeWrite = [](std::string_view) { return false; };
        } else {
            fs->beforeReplace = [] { return false; };
        }
        Prefs prefs(file_, sink(), fs);
        prefs.setInt("LevelNum", 99);
        prefs.deleteAll();
        EXPECT_EQ(warnings_.size(), 1u);
        EXPECT_EQ(readBytes(file_), good);
        EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json.tmp"));
    }
}

// The game is killed while saving: after the temporary file is partly or fully written, before it
// is renamed into place. The next start must read the last good content and save normally.
TEST_F(PrefsRecovery, KilledMidSaveKeepsTheLastGoodFile) {
    const struct {
        const char* name;
        bool halfWritten;
    } cases[] = {{"temporary file half written", true}, {"temporary file written, not renamed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file_);
        {
            Prefs prefs = open();
            prefs.setInt("LevelNum", 3);
            prefs.setInt("TotalMoney", 10);
        }
        const std::string good = readBytes(file_);
        const auto temp = dir_ / "prefs.json.tmp";

        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto fs = std::make_shared<HookedFileSystem>();
            if (c.halfWritten) {
                fs->beforeWrite = [&](std::string_view bytes) {
                    writeBytes(temp, std::string(bytes.substr(0, bytes.size() / 2)));
                    ::raise(SIGKILL);
                    return false;
                };
            } else {
                fs->beforeReplace = [] {
                    ::raise(SIGKILL);
                    return false;
                };
            }
            Prefs prefs(file_, {}, fs);
            prefs.setInt("LevelNum", 4);
            ::_exit(1);  // only reached if the kill did not happen
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        ASSERT_TRUE(std::filesystem::exists(temp));
        EXPECT_EQ(readBytes(file_), good);

        Prefs prefs = open();
        EXPECT_EQ(prefs.content(), kGood);
        prefs.setInt("LevelNum", 5);
        EXPECT_EQ(onDisk(), json({{"LevelNum", 5}, {"TotalMoney", 10}}));
        EXPECT_FALSE(std::filesystem::exists(temp));
        EXPECT_TRUE(warnings_.empty());
    }
}

}  // namespace
}  // namespace sl::test
