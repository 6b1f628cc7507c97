#include "platform/prefs/PrefsFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace sl {

namespace {

std::string describe(const char* what, const std::filesystem::path& file, int err) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(err);
}

// Closes the descriptor on every way out of a function.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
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

class PosixPrefsFileSystem final : public PrefsFileSystem {
  public:
    ReadResult readFile(const std::filesystem::path& file, std::string& bytes, std::string& error) override {
        bytes.clear();
        // Non-blocking so that a pipe or device sitting at the path cannot hang the start of the game.
        Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0) {
            // ENOTDIR: some parent is a regular file, so this file cannot exist either.
            if (errno == ENOENT || errno == ENOTDIR) return ReadResult::missing;
            error = describe("cannot open", file, errno);
            return ReadResult::failed;
        }
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) {
            error = describe("cannot stat", file, errno);
            return ReadResult::failed;
        }
        if (!S_ISREG(st.st_mode)) {
            error = file.string() + " is not a regular file";
            return ReadResult::failed;
        }
        char buffer[8192];
        for (;;) {
            ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = describe("cannot read", file, errno);
                return ReadResult::failed;
            }
            if (n == 0) return ReadResult::ok;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }

    bool createDirectories(const std::filesystem::path& dir, std::string& error) override {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            error = "cannot create folder " + dir.string() + ": " + ec.message();
            return false;
        }
        return true;
    }

    bool writeDurably(const std::filesystem::path& file, std::string_view bytes,
                      std::string& error) override {
        Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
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
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        if (::fsync(fd.get()) != 0) {
            error = describe("cannot flush", file, errno);
            return false;
        }
        if (::close(fd.release()) != 0) {
            error = describe("cannot close", file, errno);
            return false;
        }
        return true;
    }

    bool replace(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::string& error) override {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            error = describe("cannot rename", from, errno) + " to " + to.string();
            return false;
        }
        return syncFolder(to.parent_path(), error);
    }

    bool remove(const std::filesystem::path& file, std::string& error) override {
        if (::unlink(file.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) {
            error = describe("cannot delete", file, errno);
            return false;
        }
        return true;
    }
};

}  // namespace

std::shared_ptr<PrefsFileSystem> posixPrefsFileSystem() {
    static const auto instance = std::make_shared<PosixPrefsFileSystem>();
    return instance;
}

}  // namespace sl
