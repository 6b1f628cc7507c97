/*
 * Runs a table of environment values through defaultPrefsPath: an absolute data folder wins,
 * otherwise an absolute home gets .local/share appended, and with neither the path is empty.
 */
#include <gtest/gtest.h>

#include "platform/prefs/PrefsPath.h"

namespace sl {
namespace {

TEST(PrefsPath, FollowsTheDataFolderConvention) {
    const struct {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/p", "/data/stoneleap/prefs.json"},
        {"/data/", "/home/p", "/data/stoneleap/prefs.json"},
        {nullptr, "/home/p", "/home/p/.local/share/stoneleap/prefs.json"},
        {"", "/home/p", "/home/p/.local/share/stoneleap/prefs.json"},
        {"relative/data", "/home/p", "/home/p/.local/share/stoneleap/prefs.json"},
        {"/data", nullptr, "/data/stoneleap/prefs.json"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {nullptr, "relative", ""},
    };
    for (const auto& c : cases) {
        // Either pointer may be null, which must not reach a std::string, so the trace puts
        // "(unset)" in its place.
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(defaultPrefsPath(c.xdgDataHome, c.home).string(), c.expected);
    }
}

}  // namespace
}  // namespace sl
