// Where the save file lives when the app is not given one: the user's data folder, per the
// freedesktop convention.
#pragma once

#include <filesystem>

namespace sl {

// $XDG_DATA_HOME/stoneleap/prefs.json, else $HOME/.local/share/stoneleap/prefs.json. Null means the
// variable is unset; empty or relative values are ignored as the convention asks. Empty when neither
// gives an absolute folder: the game then plays without a save file.
std::filesystem::path defaultPrefsPath(const char* xdgDataHome, const char* home);

// The same, from this process's environment.
std::filesystem::path defaultPrefsPath();

}  // namespace sl
