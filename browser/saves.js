// Runs inside the game's module before main(): the save folder /save is kept in the browser's
// IndexedDB. Its last stored state is loaded before the game starts, and the game asks for a copy
// back after every completed save (Module.persistSaves), so progress outlives reloads and closed tabs.
//
// Every tab of the game has its own copy of the folder in memory, so only one tab may copy back:
// the one holding the browser's "stoneleap-save" lock, taken for the tab's lifetime. Another tab
// finds it taken, says so once and plays on without saving (the game treats its save as another
// running copy's). As a second guard, a copy never replaces a stored save whose version (the
// counter the game raises with every save, "saveVersion") is higher than its own.
var kSaveFile = '/save/prefs.json';
var kLockName = 'stoneleap-save';

// True while this tab writes the stored save; the game asks once, as it opens the save.
Module.saveWriter = true;

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saves');
  var pending = 2;
  function done() {
    if (--pending === 0) removeRunDependency('saves');
  }
  FS.syncfs(true, function (error) {
    if (error) console.warn('stoneleap: no stored progress could be read (' + error + '); starting afresh');
    done();
  });
  if (!navigator.locks) {
    // Without the lock, the version guard alone keeps an older save from replacing a newer one.
    done();
    return;
  }
  // A tab closed just now may hold the lock a moment longer: it is waited for briefly.
  var kLockWait = 1500;
  var waited = typeof AbortSignal !== 'undefined' && AbortSignal.timeout;
  navigator.locks.request(kLockName, waited ? { signal: AbortSignal.timeout(kLockWait) } : { ifAvailable: true },
                          function (lock) {
    Module.saveWriter = lock !== null;
    done();
    // Held until the tab goes.
    return lock ? new Promise(function () {}) : undefined;
  }).catch(function (error) {
    if (!error || error.name !== 'TimeoutError') console.warn('stoneleap: the save lock is unavailable (' + error + ')');
    Module.saveWriter = false;
    done();
  }).then(function () {
    if (Module.saveWriter === false && typeof Module.notice === 'function')
      Module.notice('Stoneleap is open in another tab: progress made here is not saved.');
  });
});

// The version in a save's bytes; 0 for a save from before versions, or none.
function saveVersionOf(bytes) {
  try {
    var version = JSON.parse(new TextDecoder().decode(bytes)).saveVersion;
    return typeof version === 'number' && version > 0 ? version : 0;
  } catch (error) {
    return 0;
  }
}

// The stored save's version, read straight from IndexedDB (another tab may have written it).
function storedSaveVersion(callback) {
  IDBFS.getDB('/save', function (error, db) {
    if (error) return callback(0);
    var request = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME)
      .get(kSaveFile);
    request.onsuccess = function () {
      callback(request.result && request.result.contents ? saveVersionOf(request.result.contents) : 0);
    };
    request.onerror = function () { callback(0); };
  });
}

// One copy at a time; a request during a copy runs one more copy after it, so the last save always
// reaches storage.
(function () {
  var copying = false;
  var again = false;
  var refused = false;
  var persistenceAsked = false;

  function finish() {
    copying = false;
    if (again) {
      again = false;
      Module.persistSaves();
    }
  }

  // Once the player has won a level there is progress worth keeping: the browser is asked not to
  // clear this site's storage when space runs short.
  function askPersistence(bytes) {
    if (persistenceAsked || !navigator.storage || !navigator.storage.persist) return;
    try {
      if (!(JSON.parse(new TextDecoder().decode(bytes)).LevelNum > 1)) return;
    } catch (error) {
      return;
    }
    persistenceAsked = true;
    navigator.storage.persist().catch(function () {});
  }

  Module.persistSaves = function () {
    if (!Module.saveWriter || refused) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    var bytes = null;
    try {
      bytes = FS.readFile(kSaveFile);
    } catch (error) {
      // No save yet (or it was deleted): nothing to compare.
    }
    var mine = bytes ? saveVersionOf(bytes) : 0;
    storedSaveVersion(function (stored) {
      if (stored > mine) {
        refused = true;
        console.warn('stoneleap: a newer save was stored by another tab; this tab plays on without saving');
        if (typeof Module.notice === 'function')
          Module.notice('Progress was saved by another tab. Reload to continue from there.');
        copying = false;
        again = false;
        return;
      }
      FS.syncfs(false, function (error) {
        if (error) console.warn('stoneleap: progress could not be stored (' + error + ')');
        else if (bytes) askPersistence(bytes);
        finish();
      });
    });
  };
  // True when every completed save has reached lasting storage.
  Module.savesStored = function () {
    return !copying && !again;
  };
})();
