// A saving run killed at random moments: whatever the moment, the next start reads a save that
// parses and holds the last completed write or the one in flight, never an older one.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs/Prefs.h"

namespace {

// The child saves 1, 2, 3, … under "n" (with some padding, so a save takes a while to write) and
// reports each number on `report` once its save has returned.
[[noreturn]] void saveForEver(const std::filesystem::path& file, int report) {
    sl::Prefs prefs(file, [](const std::string&) {});
    prefs.setString("pad", std::string(4096, 'p'));
    for (std::int32_t n = prefs.getInt("n", 0) + 1;; ++n) {
        prefs.setInt("n", n);
        if (::write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
    }
}

TEST(KillSoak, TwoHundredKillsNeverLoseACompletedSave) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "kill-soak-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path file = dir / "prefs.json";
    std::mt19937 random(20261224);
    std::int32_t lastCompleted = 0;
    int midSave = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE(kill);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveForEver(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // Waiting for a random number of reports puts the kill at a random moment of a later save:
        // the child runs on while this process wakes up and sends the signal.
        const int wait = std::uniform_int_distribution<int>(1, 40)(random);
        std::int32_t n = 0;
        for (int i = 0; i < wait && ::read(pipeEnds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n); ++i)
            lastCompleted = n;
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Reports already in the pipe are saves that completed before the kill.
        while (::read(pipeEnds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) lastCompleted = n;
        ::close(pipeEnds[0]);

        std::vector<std::string> warnings;
        sl::Prefs reopened(file, [&](const std::string& line) { warnings.push_back(line); });
        EXPECT_TRUE(warnings.empty()) << warnings[0];
        const std::int32_t saved = reopened.getInt("n", -1);
        EXPECT_GE(saved, lastCompleted);
        EXPECT_LE(saved, lastCompleted + 1);
        midSave += saved > lastCompleted ? 1 : 0;
        lastCompleted = saved;
        ASSERT_FALSE(std::filesystem::exists(dir / "prefs.json.corrupt"));
    }
    // Some kills land after a save reached the disk but before the child could tell.
    RecordProperty("killsAfterAnUnreportedSave", midSave);
    std::filesystem::remove_all(dir);
}

}  // namespace
