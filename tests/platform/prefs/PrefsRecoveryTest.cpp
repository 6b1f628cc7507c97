// What happens to the save file when the disk is against us: corrupt content, folders we cannot
// write, and saves cut short by a failure or a killed process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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
        {"nested 17 deep", R"({"a": )" + std::string(16, '[') + std::string(16, ']') + "}"},
        {"nested 200 000 deep", R"({"a": )" + std::string(200000, '[') + std::string(200000, ']') + "}"},
        {"nested deep, unclosed", std::string(100000, '{')},
        {"larger than the limit", R"({"pad": ")" + std::string(Prefs::kMaxFileBytes, 'x') + "\"}"},
        {"past the limit once written back",
         [] {
             std::string text = "{";
             for (int i = 0; i < 5000; ++i) text += "\"k" + std::to_string(10000 + i) + "\":1,";
             text.back() = '}';
             return text;
         }()},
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

// What the game would write must load again: a save past the limit is refused, with one warning,
// and the last good file stays.
TEST_F(PrefsRecovery, ASaveLargerThanTheLimitIsNotWritten) {
    Prefs prefs = open();
    prefs.setInt("LevelNum", 3);
    const std::string good = readBytes(file_);
    prefs.setString("Name", std::string(Prefs::kMaxFileBytes, 'n'));
    prefs.setInt("LevelNum", 4);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("larger than 64 KiB"), std::string::npos) << warnings_[0];
    EXPECT_EQ(readBytes(file_), good);
    EXPECT_EQ(prefs.getInt("LevelNum"), 4);
}

// Brackets inside strings do not count, and a save exactly at the limits is a save.
TEST_F(PrefsRecovery, SavesAtTheLimitsLoad) {
    const std::string deepest =
        std::string(Prefs::kMaxDepth - 1, '[') + std::string(Prefs::kMaxDepth - 1, ']');
    json content = {
        {"a", json::parse(deepest)}, {"b", "[[[[[[[[[[[[[[[[[[[[\"[[[[[[[[[[[[[[[[[[["}, {"c", ""}};
    // As long as the limit allows, in the form this game writes.
    content["c"] = std::string(Prefs::kMaxLoadedBytes - Prefs::render(content).size(), 'x');
    const std::string text = Prefs::render(content);
    ASSERT_EQ(text.size(), Prefs::kMaxLoadedBytes);
    writeBytes(file_, text);
    Prefs prefs = open();
    EXPECT_TRUE(warnings_.empty()) << warnings_[0];
    EXPECT_EQ(prefs.content(), content);
}

// A value nested as deep as allowed, with many elements, is written back at about the size it was
// read: indenting each element by its depth would multiply it on every save.
TEST_F(PrefsRecovery, NestedValuesAreWrittenBackCompactly) {
    json inner = json::array();
    for (int i = 0; i < 2000; ++i) inner.push_back(i);
    for (int depth = 2; depth < Prefs::kMaxDepth; ++depth) inner = json::array({inner});
    const std::string text = json({{"LevelNum", 2}, {"unknown", inner}}).dump();
    writeBytes(file_, text);
    for (int round = 0; round < 3; ++round) open().setInt("LevelNum", 3 + round);
    EXPECT_LT(readBytes(file_).size(), text.size() + 100);
    EXPECT_EQ(onDisk()["unknown"], inner);
    EXPECT_EQ(Prefs::render(json::parse(readBytes(file_))), readBytes(file_));
    EXPECT_TRUE(warnings_.empty());
}

// Each corruption keeps its copy: the first ones, likeliest to hold progress worth repairing, are
// never replaced; past the last copy, the last is.
TEST_F(PrefsRecovery, EveryCorruptionKeepsItsOwnCopyUpToAFew) {
    const int corruptions = Prefs::kMaxCorruptCopies + 2;
    for (int i = 1; i <= corruptions; ++i) {
        writeBytes(file_, "broken " + std::to_string(i));
        open();
    }
    for (int copy = 1; copy <= Prefs::kMaxCorruptCopies; ++copy) {
        SCOPED_TRACE(copy);
        const auto kept = dir_ / ("prefs.json.corrupt" + (copy > 1 ? "." + std::to_string(copy) : ""));
        const int expected = copy < Prefs::kMaxCorruptCopies ? copy : corruptions;
        EXPECT_EQ(readBytes(kept), "broken " + std::to_string(expected));
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / ("prefs.json.corrupt." + std::to_string(corruptions))));
    ASSERT_EQ(warnings_.size(), static_cast<std::size_t>(corruptions));
    EXPECT_NE(warnings_[1].find("kept as '" + (dir_ / "prefs.json.corrupt.2").string() + "'"), std::string::npos)
        << warnings_[1];
}

// Only a regular file (or a link to one) can be the save. Anything else at the path is refused
// with one line saying what it is, and left exactly as it was: no copy, no lock file, no move.
TEST_F(PrefsRecovery, AnythingButARegularFileIsRefusedAndLeftInPlace) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* said;
    } cases[] = {
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
        {"named pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a named pipe"},
        {"link to a folder",
         [this](const auto& p) {
             std::filesystem::create_directory(dir_ / "elsewhere");
             std::filesystem::create_directory_symlink(dir_ / "elsewhere", p);
         },
         "is a folder"},
        {"link to itself", [](const auto& p) { std::filesystem::create_symlink(p, p); }, "symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directory(dir_);
        c.make(file_);
        const auto before = std::filesystem::symlink_status(file_).type();
        try {
            open();
            ADD_FAILURE() << "opened";
        } catch (const PrefsError& e) {
            const std::string line = e.what();
            EXPECT_NE(line.find(file_.string()), std::string::npos) << line;
            EXPECT_NE(line.find(c.said), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos);
        }
        EXPECT_EQ(std::filesystem::symlink_status(file_).type(), before);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::string(c.name) == "link to a folder"
                              ? std::vector<std::string>{"elsewhere", "prefs.json"}
                              : std::vector<std::string>{"prefs.json"}));
        EXPECT_TRUE(warnings_.empty());
    }
}

// One writer per save. A second store, in this process or another, reads the save, says once that
// it plays on without saving, and never writes; the first saves on undisturbed, and the next
// store after it closes is a writer again.
TEST_F(PrefsRecovery, ASecondStoreOnTheSameSaveRunsReadOnly) {
    Prefs first = open();
    first.setInt("LevelNum", 3);
    // A leftover of the writer's own cannot be told from a save in progress: the reader leaves it.
    writeBytes(dir_ / "prefs.json.tmp.1", "partial");
    {
        Prefs second = open();
        EXPECT_TRUE(second.readOnly());
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("in use by another running copy"), std::string::npos) << warnings_[0];
        EXPECT_EQ(second.getInt("LevelNum"), 3);
        second.setInt("LevelNum", 9);
        second.setInt("TotalMoney", 50);
        second.deleteAll();
        EXPECT_EQ(onDisk(), json({{"LevelNum", 3}}));
        EXPECT_EQ(leftovers(), std::vector<std::string>{"prefs.json.tmp.1"});
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs other(file_, [](const std::string&) {});
        other.setInt("LevelNum", 7);
        ::_exit(other.readOnly() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(onDisk(), json({{"LevelNum", 3}}));

    first.setInt("LevelNum", 4);
    EXPECT_EQ(onDisk(), json({{"LevelNum", 4}}));
    EXPECT_FALSE(first.readOnly());
    first = Prefs();
    warnings_.clear();
    Prefs third = open();
    EXPECT_FALSE(third.readOnly());
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    third.setInt("LevelNum", 5);
    EXPECT_EQ(onDisk(), json({{"LevelNum", 5}}));
    EXPECT_TRUE(warnings_.empty());
}

// Tests may run as root, which writes through any permission bits, so the folders here are made
// impossible by a regular file standing where a folder should be. The lock cannot be made there
// either, which is told at the start.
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
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("cannot be locked"), std::string::npos) << warnings_[0];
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
    std::function<bool(const std::filesystem::path& file, std::string_view bytes)> beforeWrite;
    std::function<bool()> beforeReplace;

    ReadResult readFile(const std::filesystem::path& f, std::size_t maxBytes, std::string& bytes,
                        std::string& error) override {
        return real_->readFile(f, maxBytes, bytes, error);
    }
    bool resolveLinks(const std::filesystem::path& f, std::filesystem::path& target,
                      std::string& error) override {
        return real_->resolveLinks(f, target, error);
    }
    bool exists(const std::filesystem::path& p) override { return real_->exists(p); }
    std::vector<std::string> list(const std::filesystem::path& d) override { return real_->list(d); }
    bool createDirectories(const std::filesystem::path& d, std::string& error) override {
        return real_->createDirectories(d, error);
    }
    LockResult lock(const std::filesystem::path& f, std::unique_ptr<Lock>& held,
                    std::string& error) override {
        return real_->lock(f, held, error);
    }
    bool writeDurably(const std::filesystem::path& f, std::string_view bytes, std::string& error) override {
        if (beforeWrite && !beforeWrite(f, bytes)) {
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
    ASSERT_EQ(onDisk(), kGood);

    for (const char* step : {"write", "replace"}) {
        SCOPED_TRACE(step);
        warnings_.clear();
        auto fs = std::make_shared<HookedFileSystem>();
        if (std::string(step) == "write") {
            fs->beforeWrite = [](const std::filesystem::path&, std::string_view) { return false; };
        } else {
            fs->beforeReplace = [] { return false; };
        }
        Prefs prefs(file_, sink(), fs);
        prefs.setInt("LevelNum", 99);
        prefs.deleteAll();
        EXPECT_EQ(warnings_.size(), 1u);
        EXPECT_EQ(readBytes(file_), good);
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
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

        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto fs = std::make_shared<HookedFileSystem>();
            if (c.halfWritten) {
                fs->beforeWrite = [&](const std::filesystem::path& temp, std::string_view bytes) {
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
        // Each process writes its own temporary file, named for it.
        EXPECT_EQ(leftovers(), std::vector<std::string>{"prefs.json.tmp." + std::to_string(child)});
        EXPECT_EQ(readBytes(file_), good);

        Prefs prefs = open();
        EXPECT_EQ(prefs.content(), kGood);
        prefs.setInt("LevelNum", 5);
        EXPECT_EQ(onDisk(), json({{"LevelNum", 5}, {"TotalMoney", 10}}));
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
        EXPECT_TRUE(warnings_.empty());
    }
}

}  // namespace
}  // namespace sl::test
