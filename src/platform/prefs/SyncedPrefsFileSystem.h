// A save folder whose changes last only once they are synced: the browser keeps files in memory and
// copies them to its lasting storage (IndexedDB) when asked. This wraps the file system the saves
// go through and asks for that copy after every change that completed: a save's final replace, and
// a removal. A save that failed before its replace asks for nothing new, so the lasting copy stays
// the last good save.
#pragma once

#include <functional>
#include <memory>

#include "platform/prefs/PrefsFileSystem.h"

namespace sl {

std::shared_ptr<PrefsFileSystem> syncedPrefsFileSystem(std::shared_ptr<PrefsFileSystem> files,
                                                       std::function<void()> sync);

}  // namespace sl
