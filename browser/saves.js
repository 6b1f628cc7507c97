// Runs inside the game's module before main(): the save folder /save is kept in the browser's
// IndexedDB. Its last stored state is loaded before the game starts, and the game asks for a copy
// back after every completed save (Module.persistSaves), so progress outlives reloads and closed tabs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) console.warn('stoneleap: no stored progress could be read (' + error + '); starting afresh');
    removeRunDependency('saves');
  });
});

// One copy at a time; a request during a copy runs one more copy after it, so the last save always
// reaches storage.
(function () {
  var copying = false;
  var again = false;
  Module.persistSaves = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('stoneleap: progress could not be stored (' + error + ')');
      if (again) {
        again = false;
        Module.persistSaves();
      }
    });
  };
  // True when every completed save has reached lasting storage.
  Module.savesStored = function () {
    return !copying && !again;
  };
})();
