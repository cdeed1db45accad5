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

// The second download: `bytes` holds each file of Module.mwRest.files in turn (path, start,
// end). Each is written into the assets folder, then the game is told they are there. The empty
// string when they are; otherwise why not (nothing is told to the game then, and the page
// may fetch the download again).
// CRC-32 (the polynomial of zlib and PNG), to tell a damaged download from a whole one.
Module.mwCrc32 = function (bytes) {
  var table = Module.mwCrc32.table, crc = -1, i;
  if (!table) {
    table = Module.mwCrc32.table = new Int32Array(256);
    for (var n = 0; n < 256; ++n) {
      var c = n;
      for (var k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c;
    }
  }
  for (i = 0; i < bytes.length; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >>> 8);
  return (crc ^ -1) >>> 0;
};

Module.mwMountRest = function (bytes) {
  var index = Module.mwRest, data = new Uint8Array(bytes), i, f;
  if (!index || !Array.isArray(index.files)) return "no index of the files";
  if (typeof index.crc32 !== "number") return "the index gives no check of the download";
  if (Module.mwCrc32(data) !== index.crc32) return "the download was damaged on its way";
  for (i = 0; i < index.files.length; ++i) {
    f = index.files[i];
    if (!Array.isArray(f) || typeof f[0] !== "string" || !/^[A-Za-z0-9_][A-Za-z0-9_.\/-]*$/.test(f[0]) ||
        /(^|\/)\.\.?(\/|$)/.test(f[0]) || !(f[1] >= 0 && f[1] <= f[2] && f[2] <= data.length))
      return "file " + i + " of the index does not fit the download";
  }
  try {
    for (i = 0; i < index.files.length; ++i) {
      f = index.files[i];
      var path = "/assets/" + f[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
      FS.writeFile(path, data.subarray(f[1], f[2]));
    }
  } catch (e) {
    return "the files could not be written (" + e + ")";
  }
  Module._mw_rest_arrived();
  Module.mwRestArrived = true;
  return "";
};
