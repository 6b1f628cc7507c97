/*
 * Forwards file operations to a wrapped PrefsFileSystem and steps in at two points. Taking the
 * lock first asks the writer callback, which can refuse it; a replace or removal that succeeds is
 * followed by the sync callback. Results and error texts otherwise come back from the wrapped
 * object unchanged.
 */
#include "platform/prefs/SyncedPrefsFileSystem.h"

#include <utility>

namespace sl {
namespace {

class SyncedPrefsFileSystem : public PrefsFileSystem {
  public:
    SyncedPrefsFileSystem(std::shared_ptr<PrefsFileSystem> files, std::function<void()> sync,
                          std::function<bool()> writer)
        : files_(std::move(files)), sync_(std::move(sync)), writer_(std::move(writer)) {}

    ReadResult readFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes,
                        std::string& error) override {
        return files_->readFile(file, maxBytes, bytes, error);
    }
    bool resolveLinks(const std::filesystem::path& file, std::filesystem::path& target,
                      std::string& error) override {
        return files_->resolveLinks(file, target, error);
    }
    bool exists(const std::filesystem::path& path) override { return files_->exists(path); }
    std::vector<std::string> list(const std::filesystem::path& dir) override { return files_->list(dir); }
    bool createDirectories(const std::filesystem::path& dir, std::string& error) override {
        return files_->createDirectories(dir, error);
    }
    LockResult lock(const std::filesystem::path& lockFile, std::unique_ptr<Lock>& held,
                    std::string& error) override {
        // A refusal comes before the wrapped lock is tried, so `held` and `error` stay as the
        // caller passed them. Without a writer callback, the wrapped lock alone decides. Later
        // writes do not ask again.
        if (writer_ && !writer_()) return LockResult::busy;
        return files_->lock(lockFile, held, error);
    }
    bool writeDurably(const std::filesystem::path& file, std::string_view bytes,
                      std::string& error) override {
        // No sync here: these bytes are copied out only by the sync after a later replace or
        // removal.
        return files_->writeDurably(file, bytes, error);
    }
    bool replace(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::string& error) override {
        return synced(files_->replace(from, to, error));
    }
    bool remove(const std::filesystem::path& file, std::string& error) override {
        return synced(files_->remove(file, error));
    }

  private:
    bool synced(bool done) {
        // The result tells only whether the wrapped change was made, as sync_ reports nothing
        // back. Calling an empty std::function would throw, hence the check.
        if (done && sync_) sync_();
        return done;
    }

    std::shared_ptr<PrefsFileSystem> files_;
    std::function<void()> sync_;
    std::function<bool()> writer_;
};

}  // namespace

std::shared_ptr<PrefsFileSystem> syncedPrefsFileSystem(std::shared_ptr<PrefsFileSystem> files,
                                                       std::function<void()> sync,
                                                       std::function<bool()> writer) {
    return std::make_shared<SyncedPrefsFileSystem>(std::move(files), std::move(sync), std::move(writer));
}

}  // namespace sl
