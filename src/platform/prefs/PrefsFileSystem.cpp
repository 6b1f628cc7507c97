/*
 * Does a save's disk work through POSIX calls and reports each failure as a status plus a one-line
 * message in `error`. Loading a save runs reading, link resolving and locking in that order; a
 * descriptor lives in an `Fd` until the lock object takes it over and keeps it open for the run.
 * Saving goes in two steps: the bytes are written and flushed to one file, and only then is that
 * file renamed over the real one and the folder flushed. The file system object itself has no
 * fields, so what lasts between calls is on disk or in the lock handle.
 */
#include "platform/prefs/PrefsFileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/core/FileType.h"
#include "platform/core/Quote.h"

namespace sl {

namespace {

// The error number comes in as an argument, so it is read before the string building here can
// change errno.
std::string describe(const char* what, const std::filesystem::path& file, int err) {
    return std::string(what) + " " + quote(file.string()) + ": " + std::strerror(err);
}

// Closes the descriptor on every way out of a function.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    // A copy would close the same number twice, and by then it might belong to another file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Hands the close (and its error) to the caller: a failed close can mean lost writes.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// A rename changes the folder, not the file, so the folder needs its own fsync. An empty `dir` is
// what parent_path() gives for a bare name like "prefs.json", and means the current folder.
bool syncFolder(const std::filesystem::path& dir, std::string& error) {
    Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = describe("cannot open folder", dir, errno);
        return false;
    }
    // Some file systems cannot sync a folder at all and say so with EINVAL; nothing more can be done.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        error = describe("cannot flush folder", dir, errno);
        return false;
    }
    return true;
}

// Takes over an open, already locked descriptor. The name is kept beside it only so that
// stillHeld() can compare the two.
class PosixLock final : public PrefsFileSystem::Lock {
  public:
    PosixLock(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {}
    ~PosixLock() override { ::close(fd_); }  // closing the last descriptor drops the lock

    bool stillHeld() const override {
        struct stat held {
        }, named{};
        // Device and inode together identify a file. If the lock file was deleted and made again,
        // the name leads to a new inode while the descriptor still has the old one, which cannot
        // be reused as long as it is open. lstat makes a link put at the name count as a
        // replacement, and a failed call counts as a lost lock.
        return ::fstat(fd_, &held) == 0 && ::lstat(file_.c_str(), &named) == 0 &&
               held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }

  private:
    int fd_;
    std::filesystem::path file_;
};

class PosixPrefsFileSystem final : public PrefsFileSystem {
  public:
    ReadResult readFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes,
                        std::string& error) override {
        bytes.clear();
        // Looked at before it is opened: opening a device can have effects of its own.
        struct stat st {};
        // stat follows links, so a link to a regular file passes and a dangling one reads as
        // missing.
        if (::stat(file.c_str(), &st) != 0) {
            // ENOTDIR: some parent is a regular file, so this file cannot exist either.
            if (errno == ENOENT || errno == ENOTDIR) return ReadResult::missing;
            error = describe("cannot look at", file, errno);
            return ReadResult::refused;
        }
        if (!S_ISREG(st.st_mode)) {
            error = quote(file.string()) + " is " + describeFileType(st.st_mode) + ", not a regular file";
            return ReadResult::refused;
        }
        // Non-blocking so that a pipe swapped in since the look above cannot hang the start either.
        Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (fd.get() < 0) {
            if (errno == ENOENT || errno == ENOTDIR) return ReadResult::missing;
            error = describe("cannot open", file, errno);
            return ReadResult::refused;
        }
        // The path may lead to another file since the first look, so type and size are checked
        // again on the descriptor that will be read.
        if (::fstat(fd.get(), &st) != 0) {
            error = describe("cannot look at", file, errno);
            return ReadResult::refused;
        }
        if (!S_ISREG(st.st_mode)) {
            error = quote(file.string()) + " is " + describeFileType(st.st_mode) + ", not a regular file";
            return ReadResult::refused;
        }
        // The limit itself is allowed: with 65536, a file of 65536 bytes is read and one of 65537
        // is refused before any read.
        if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return ReadResult::tooLarge;
        char buffer[8192];
        for (;;) {
            ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = describe("cannot read", file, errno);
                return ReadResult::refused;
            }
            // Zero bytes read means the end of the file, so an empty file is ok with empty
            // `bytes`, not missing.
            if (n == 0) return ReadResult::ok;
            bytes.append(buffer, static_cast<std::size_t>(n));
            // The file may grow while it is read.
            if (bytes.size() > maxBytes) {
                bytes.clear();
                return ReadResult::tooLarge;
            }
        }
    }

    bool resolveLinks(const std::filesystem::path& file, std::filesystem::path& target,
                      std::string& error) override {
        // As many links as the system itself follows in one path.
        constexpr int kMostLinks = 40;
        target = file;
        // One pass more than the links allowed: 40 links are followed in passes 0 to 39, and pass
        // 40 finds the file at the end. A 41st link, or a loop, runs out of passes.
        for (int link = 0; link <= kMostLinks; ++link) {
            struct stat st {};
            // A name that lstat cannot find ends the chain too, so a link to a file not yet made
            // still gives a target.
            if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
            std::error_code ec;
            const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
            if (ec) {
                error = "cannot read the symbolic link " + quote(target.string()) + ": " + ec.message();
                return false;
            }
            // A relative link counts from its own folder: "saves/prefs.json" leading to
            // "../data/p.json" becomes "saves/../data/p.json".
            target = next.is_absolute() ? next : target.parent_path() / next;
        }
        error = quote(file.string()) + " leads through too many symbolic links";
        return false;
    }

    bool exists(const std::filesystem::path& path) override {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }

    std::vector<std::string> list(const std::filesystem::path& dir) override {
        std::vector<std::string> names;
        std::error_code ec;
        // increment(ec) is used because ++ would throw; an error part way ends the list with the
        // names found so far.
        for (std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
             it.increment(ec))
            names.push_back(it->path().filename().string());
        return names;
    }

    LockResult lock(const std::filesystem::path& lockFile, std::unique_ptr<Lock>& held,
                    std::string& error) override {
        // Any lock still in `held` goes first: flock treats each open separately, so an older
        // handle of this same process would make the call below report busy.
        held.reset();
        // O_NOFOLLOW and the type check keep the lock off whatever a link or a pipe would lead to.
        Fd fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                     0644));
        if (fd.get() < 0) {
            error = describe("cannot create the lock file", lockFile, errno);
            return LockResult::unavailable;
        }
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
            error = quote(lockFile.string()) + " is " + describeFileType(st.st_mode) + ", not a regular file";
            return LockResult::unavailable;
        }
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of stalling
        // the start until the other holder ends.
        while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno == EWOULDBLOCK) return LockResult::busy;
            error = describe("cannot lock", lockFile, errno);
            return LockResult::unavailable;
        }
        // The descriptor must leave `fd` here, or its destructor would close it on return and drop
        // the lock just taken.
        held = std::make_unique<PosixLock>(fd.release(), lockFile);
        return LockResult::held;
    }

    bool createDirectories(const std::filesystem::path& dir, std::string& error) override {
        std::error_code ec;
        // The return value is false for a folder that already exists, so only `ec` tells a
        // failure.
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            error = "cannot create folder " + quote(dir.string()) + ": " + ec.message();
            return false;
        }
        return true;
    }

    bool writeDurably(const std::filesystem::path& file, std::string_view bytes,
                      std::string& error) override {
        // O_TRUNC empties a leftover of the same name, and O_NOFOLLOW makes the open fail rather
        // than write through a link standing there.
        Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
        if (fd.get() < 0) {
            error = describe("cannot create", file, errno);
            return false;
        }
        while (!bytes.empty()) {
            ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = describe("cannot write", file, errno);
                return false;
            }
            // write may take less than it was given: if 4096 of 10000 bytes go out, the next pass
            // sends the other 5904.
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        // Flushed before the caller renames the file into place; otherwise a power cut could leave
        // the new name on incomplete contents.
        if (::fsync(fd.get()) != 0) {
            error = describe("cannot flush", file, errno);
            return false;
        }
        // release() comes first so that the destructor does not close the number a second time.
        if (::close(fd.release()) != 0) {
            error = describe("cannot close", file, errno);
            return false;
        }
        return true;
    }

    bool replace(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::string& error) override {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            error = "cannot rename " + quote(from.string()) + " to " + quote(to.string()) + ": " +
                    std::strerror(errno);
            return false;
        }
        // The rename is done by now, so false from here means it may not survive a power cut, not
        // that `to` is unchanged.
        return syncFolder(to.parent_path(), error);
    }

    bool remove(const std::filesystem::path& file, std::string& error) override {
        // ENOTDIR means a parent is a regular file, so nothing can exist at this path. unlink
        // removes a link itself, not what it leads to.
        if (::unlink(file.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) {
            error = describe("cannot delete", file, errno);
            return false;
        }
        return true;
    }
};

}  // namespace

std::shared_ptr<PrefsFileSystem> posixPrefsFileSystem() {
    // Made on the first call and shared by later ones, which works because the object holds no
    // state of any one save.
    static const auto instance = std::make_shared<PosixPrefsFileSystem>();
    return instance;
}

}  // namespace sl
