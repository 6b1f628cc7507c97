/*
 * Picks the save path from two candidate folders, the first absolute one winning; the empty path
 * given when neither fits makes Prefs run in memory only.
 */
#include "platform/prefs/PrefsPath.h"

#include <cstdlib>

namespace sl {

namespace {

// An empty string fails as well, since its first character is the terminator.
bool usable(const char* value) {
    return value != nullptr && value[0] == '/';
}

}  // namespace

std::filesystem::path defaultPrefsPath(const char* xdgDataHome, const char* home) {
    std::filesystem::path base;
    if (usable(xdgDataHome)) {
        base = xdgDataHome;
    } else if (usable(home)) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return base / "stoneleap" / "prefs.json";
}

std::filesystem::path defaultPrefsPath() {
    return defaultPrefsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace sl
