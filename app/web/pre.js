// Runs inside the game's module before main(): the save folder is IndexedDB's (IDBFS), read back
// before the game starts, and copied out whenever the game has written its save.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/save");
  if (Module.mwStorageProblem) return;  // the page found no storage: play in memory
  try {
    FS.mount(IDBFS, {}, "/save");
  } catch (e) {
    Module.mwStorageProblem = String(e);
    return;
  }
  addRunDependency("mw-save-folder");
  FS.syncfs(true, function (err) {
    if (err) Module.mwStorageProblem = "IndexedDB could not be read: " + err;
    removeRunDependency("mw-save-folder");
  });
});

(function () {
  var busy = false, again = false, failing = false, wait = 1, timer = null;
  // One copy at a time; a save made meanwhile goes out right after. A failed copy is tried again
  // after 1, 2, 4, ... seconds (at most 60), and the page says so until one works.
  Module.mwSaveToStorage = function () {
    if (busy) { again = true; return; }
    if (timer !== null) { clearTimeout(timer); timer = null; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) {
        if (!failing && Module.mwNotice)
          Module.mwNotice("Progress cannot be saved right now (the browser's storage refused it). Keep the page open; the game keeps trying.");
        failing = true;
        timer = setTimeout(function () { timer = null; Module.mwSaveToStorage(); }, wait * 1000);
        wait = Math.min(wait * 2, 60);
        return;
      }
      if (failing && Module.mwNotice) Module.mwNotice("Saving works again.", 2500);
      failing = false;
      wait = 1;
      Module.mwSavedAt = Date.now();
      if (again) { again = false; Module.mwSaveToStorage(); }
    });
  };
})();
