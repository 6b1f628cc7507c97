// A save and a level folder the player may not read. Permissions do not hold for root, so when the
// tests run as root the game runs in a child process that has become the unprivileged user
// "nobody" first; files are made in the test's own folder. Each refusal says why in one line
// and leaves every file where and as it was.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/core/Quote.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    bool ran = false;  // false: the child could not become an unprivileged user
    std::string why;   // why it could not
    int code = -1;
    std::string err;
    pid_t pid = -1;  // the child's
};

constexpr int kCannotDrop = 77;

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// The game with these arguments, as an unprivileged user: the user the tests run as when that is
// not root already, otherwise "nobody".
Outcome runUnprivileged(const std::vector<std::string>& args, const fs::path& denied, int access) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {false, "no pipe", -1, "", -1};
    const pid_t child = ::fork();
    if (child < 0) return {false, "no fork", -1, "", -1};
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 65534;
            const gid_t gid = nobody ? nobody->pw_gid : 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
                const std::string why = "cannot become the user nobody";
                (void)!::write(pipeEnds[1], why.data(), why.size());
                ::_exit(kCannotDrop);
            }
        }
        // A user that may still read or write the file (a capability kept, a file system that
        // ignores modes) cannot show the refusal.
        if (::access(denied.c_str(), access) == 0) {
            const std::string why = "an unprivileged user may still use " + denied.string();
            (void)!::write(pipeEnds[1], why.data(), why.size());
            ::_exit(kCannotDrop);
        }
        std::ostringstream out, err;
        const int code = sl::runApp(args, out, err);
        const std::string text = err.str();
        (void)!::write(pipeEnds[1], text.data(), text.size());
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    const std::string text = readAll(pipeEnds[0]);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return {true, "", -1, "the child ended by signal " + std::to_string(WTERMSIG(status)), child};
    if (WEXITSTATUS(status) == kCannotDrop) return {false, text, -1, "", child};
    return {true, "", WEXITSTATUS(status), text, child};
}

// Every file below `dir` with its content, to show that nothing was moved, added or lost.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        if (entry.is_regular_file()) content << in.rdbuf();
        files[fs::relative(entry.path(), dir).string()] = content.str();
    }
    return files;
}

class Permission : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stoneleap-permission-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "own");
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        // A folder the unprivileged user owns, for the save of the level cases.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            ASSERT_EQ(::chown((dir / "own").c_str(), nobody ? nobody->pw_uid : 65534,
                              nobody ? nobody->pw_gid : 65534),
                      0);
        }
        fs::copy(STONELEAP_LEVELS_DIR, dir / "levels");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir / "levels", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(Permission, AnUnreadableSaveOrLevelSaysWhyInOneLineAndNothingMoves) {
    const fs::path save = dir / "prefs.json";
    std::ofstream(save) << R"({"LevelNum": 3, "TotalMoney": 250})";
    const std::string levels = (dir / "levels").string();
    const std::string ownSave = (dir / "own" / "prefs.json").string();
    struct Case {
        const char* what;
        // What the unprivileged user must not be able to do (`access`) to `denied`: for the
        // length of the run, one it must not read is closed to all, one it must not write is
        // left to read.
        fs::path denied;
        int access;
        std::vector<std::string> args;
        int code;
        std::string line;  // the whole message; <pid> stands for the game's process id
    };
    const std::vector<std::string> play = {"--headless", "--seconds", "1", "--levels", levels, "--prefs"};
    auto with = [](std::vector<std::string> args, const std::string& last) {
        args.push_back(last);
        return args;
    };
    const std::vector<Case> cases = {
        {"a save it may not read", save, R_OK, with(play, save.string()), 1,
         "stoneleap: cannot use the save file: cannot open " + sl::quote(save.string()) +
             ": Permission denied"},
        // It plays on from the save as it is, without saving: the lock cannot be made beside it.
        {"a save in a folder it may not write", dir, W_OK, with(play, save.string()), 0,
         "stoneleap: " + sl::quote(save.string()) + " cannot be locked (cannot create the lock file " +
             sl::quote(save.string() + ".lock") + ": Permission denied); playing on without saving"},
        {"a level folder it may not enter", dir / "levels", R_OK, with(play, ownSave), 1,
         levels + "/levels.json: cannot be read: Permission denied"},
        {"a level file it may not read", dir / "levels" / "03-first-foes.json", R_OK, with(play, ownSave), 1,
         levels + "/03-first-foes.json: cannot be read: Permission denied"},
        {"checking a folder it may not enter",
         dir / "levels",
         R_OK,
         {"--check-levels", "--levels", levels},
         1,
         levels + "/levels.json: cannot be read: Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto files = snapshot(dir);
        const fs::perms before = fs::status(c.denied).permissions();
        const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
        fs::permissions(c.denied, c.access == R_OK ? fs::perms::none : readOnly);
        const Outcome outcome = runUnprivileged(c.args, c.denied, c.access);
        fs::permissions(c.denied, before);
        if (!outcome.ran) GTEST_SKIP() << "permissions cannot be tried here: " << outcome.why;
        std::string line = c.line;
        if (const auto at = line.find("<pid>"); at != std::string::npos)
            line.replace(at, 5, std::to_string(outcome.pid));
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.err, line + "\n");
        EXPECT_EQ(snapshot(dir), files) << "files moved, added or changed";
    }
}

}  // namespace
