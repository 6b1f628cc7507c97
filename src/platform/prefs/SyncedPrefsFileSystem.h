// A save folder whose changes last only once they are synced: the browser keeps files in memory and
// copies them to its lasting storage (IndexedDB) when asked. This wraps the file system the saves
// go through and asks for that copy after every change that completed: a save's final replace, and
// a removal. A save that failed before its replace asks for nothing new, so the lasting copy stays
// the last good save.
//
// The lasting storage may be shared by other copies of the game that each hold their own folder
// in memory (the browser's other tabs): `writer` says whether this copy is the one that writes it.
// When it is not, the save's lock reads as held by another copy, so the save plays on unsaved.
#pragma once

#include <functional>
#include <memory>

#include "platform/prefs/PrefsFileSystem.h"

namespace sl {

std::shared_ptr<PrefsFileSystem> syncedPrefsFileSystem(std::shared_ptr<PrefsFileSystem> files,
                                                       std::function<void()> sync,
                                                       std::function<bool()> writer = {});

}  // namespace sl
