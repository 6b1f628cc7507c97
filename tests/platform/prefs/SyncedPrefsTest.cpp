// Saves through a file system that must be told to make changes last (the browser's): a sync after
// every completed save, none after a failed one, and what a later start reads.
#include <gtest/gtest.h>

#include "PrefsFixture.h"
#include "platform/prefs/SyncedPrefsFileSystem.h"

using namespace sl;
using sl::test::PrefsFixture;

namespace {

// The real disk, with a replace that can be made to fail.
class FailingReplace final : public PrefsFileSystem {
  public:
    bool failReplace = false;
    ReadResult readFile(const std::filesystem::path& f, std::size_t max, std::string& b,
                        std::string& e) override {
        return real_->readFile(f, max, b, e);
    }
    bool resolveLinks(const std::filesystem::path& f, std::filesystem::path& t, std::string& e) override {
        return real_->resolveLinks(f, t, e);
    }
    bool exists(const std::filesystem::path& p) override { return real_->exists(p); }
    std::vector<std::string> list(const std::filesystem::path& d) override { return real_->list(d); }
    bool createDirectories(const std::filesystem::path& d, std::string& e) override {
        return real_->createDirectories(d, e);
    }
    LockResult lock(const std::filesystem::path& f, std::unique_ptr<Lock>& held, std::string& e) override {
        return real_->lock(f, held, e);
    }
    bool writeDurably(const std::filesystem::path& f, std::string_view b, std::string& e) override {
        return real_->writeDurably(f, b, e);
    }
    bool replace(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::string& e) override {
        if (failReplace) {
            e = "refused by test";
            return false;
        }
        return real_->replace(from, to, e);
    }
    bool remove(const std::filesystem::path& f, std::string& e) override { return real_->remove(f, e); }

  private:
    std::shared_ptr<PrefsFileSystem> real_ = posixPrefsFileSystem();
};

class SyncedPrefs : public PrefsFixture {};

}  // namespace

TEST_F(SyncedPrefs, EveryCompletedSaveSyncsWithTheNewContentInPlace) {
    auto disk = std::make_shared<FailingReplace>();
    std::vector<nlohmann::json> synced;  // what the file held at each sync
    auto files = syncedPrefsFileSystem(
        disk, [&] { synced.push_back(std::filesystem::exists(file_) ? onDisk() : nlohmann::json()); });
    {
        Prefs prefs(file_, sink(), files);
        synced.clear();  // what a start does before the first save does not matter here
        prefs.setInt("LevelNum", 2);
        prefs.setInt("TotalMoney", 30);
        ASSERT_EQ(synced.size(), 2u);
        EXPECT_EQ(synced[0], (nlohmann::json{{"LevelNum", 2}}));
        EXPECT_EQ(synced[1], (nlohmann::json{{"LevelNum", 2}, {"TotalMoney", 30}}));

        // A save that fails before it is in place leaves the last synced state standing.
        disk->failReplace = true;
        const std::size_t before = synced.size();
        prefs.setInt("LevelNum", 3);
        for (std::size_t i = before; i < synced.size(); ++i) EXPECT_EQ(synced[i], synced[1]);
    }
    disk->failReplace = false;
    Prefs reopened(file_, sink(), files);
    EXPECT_EQ(reopened.getInt("LevelNum"), 2);
    EXPECT_EQ(reopened.getInt("TotalMoney"), 30);
}

// A copy that shares the lasting storage but is not its writer (a second browser tab) reads the
// save, warns once and changes nothing, so it never stores over the writer's newer save.
TEST_F(SyncedPrefs, ACopyThatIsNotTheWriterReadsButNeverSaves) {
    writeBytes(file_, R"({"LevelNum": 2})");
    int syncs = 0;
    auto files = syncedPrefsFileSystem(
        posixPrefsFileSystem(), [&] { ++syncs; }, [] { return false; });
    Prefs prefs(file_, sink(), files);
    EXPECT_TRUE(prefs.readOnly());
    EXPECT_EQ(prefs.getInt("LevelNum"), 2);
    prefs.setInt("LevelNum", 1);
    EXPECT_EQ(prefs.getInt("LevelNum"), 1);
    EXPECT_EQ(syncs, 0);
    EXPECT_EQ(onDisk(), (nlohmann::json{{"LevelNum", 2}}));
    EXPECT_EQ(warnings_.size(), 1u);
}
