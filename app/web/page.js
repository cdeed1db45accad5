// The page around the game: checks what the browser can do, fetches the game with a progress bar
// of real bytes, makes sure only one tab plays on the save, and then starts the game. The
// game's files come in two downloads: what the title needs before the game starts, and the rest
// (the rooms' pictures, the game and story music) once the title shows, with its own progress.
(function () {
  "use strict";
  var $ = function (id) { return document.getElementById(id); };
  var started = false;

  function fatal(text, action) {
    $("loading").hidden = true;
    $("message-text").textContent = text;
    var button = $("message-action");
    button.hidden = !action;
    if (action) { button.textContent = action.label; button.onclick = action.run; }
    $("message").hidden = false;
  }
  function notice(text, ms) {
    var n = $("notice");
    n.textContent = text;
    n.hidden = false;
    clearTimeout(notice.timer);
    if (ms) notice.timer = setTimeout(function () { n.hidden = true; }, ms);
  }
  function reload() { location.reload(); }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fatal("This browser cannot run WebAssembly, which Midnight Ward needs. Please open the page in an up-to-date Chrome, Safari, Firefox or Edge.");
    return;
  }

  // IndexedDB is where the progress is kept; private modes and strict settings refuse it.
  function probeStorage() {
    return new Promise(function (resolve) {
      try {
        if (!window.indexedDB) return resolve("this browser has no IndexedDB");
        var r = indexedDB.open("midnight-ward-probe");
        r.onsuccess = function () { r.result.close(); resolve(""); };
        r.onerror = function () { resolve(String(r.error || "IndexedDB refused")); };
        r.onblocked = function () { resolve(""); };
      } catch (e) {
        resolve(String(e));
      }
    });
  }

  // Fetches `url` into memory, calling progress(bytes) as the bytes arrive; refuses a download
  // that ends short of `size` (a dropped connection leaves a truncated file). With `stallMs`, a
  // download that brings no byte for that long is given up (a phone's connection can hang
  // without ever failing), so that the page can say so and offer to try again.
  function fetchBytes(url, size, progress, stallMs) {
    var controller = stallMs && window.AbortController ? new AbortController() : null;
    var timer = null, stalled = false;
    function arm() {
      if (!controller) return;
      clearTimeout(timer);
      timer = setTimeout(function () { stalled = true; controller.abort(); }, stallMs);
    }
    arm();
    return fetch(url, { cache: "no-cache", signal: controller ? controller.signal : undefined }).then(function (response) {
      if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
      arm();
      var reader = response.body && response.body.getReader ? response.body.getReader() : null;
      if (!reader) return response.arrayBuffer().then(function (b) { progress(b.byteLength); return b; });
      var parts = [], got = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return;
          arm();
          parts.push(step.value);
          got += step.value.byteLength;
          progress(step.value.byteLength);
          return pump();
        });
      }
      return pump().then(function () {
        if (size && got !== size) throw new Error(url + " arrived incomplete (" + got + " of " + size + " bytes)");
        var out = new Uint8Array(got), at = 0;
        parts.forEach(function (p) { out.set(p, at); at += p.byteLength; });
        return out.buffer;
      });
    }).then(function (bytes) {
      clearTimeout(timer);
      return bytes;
    }, function (e) {
      clearTimeout(timer);
      throw stalled ? new Error("no data came for " + Math.round(stallMs / 1000) + " s") : e;
    });
  }

  function load(storageProblem) {
    fetch("files.json", { cache: "no-cache" }).then(function (r) {
      if (!r.ok) throw new Error("files.json: " + r.status);
      return r.json();
    }).then(function (files) {
      var total = files["midnight-ward.wasm"] + files["midnight-ward.data"], done = 0;
      var bar = $("bar"), label = $("progress-label");
      function progress(n) {
        done += n;
        var f = Math.min(1, done / total);
        bar.style.width = (f * 100).toFixed(1) + "%";
        bar.parentNode.setAttribute("aria-valuenow", Math.round(f * 100));
        label.textContent = (done / 1048576).toFixed(1) + " / " + (total / 1048576).toFixed(1) + " MB";
      }
      return Promise.all([
        fetchBytes("midnight-ward.wasm", files["midnight-ward.wasm"], progress),
        fetchBytes("midnight-ward.data", files["midnight-ward.data"], progress),
        files.rest || null
      ]);
    }).then(function (got) {
      start(got[0], got[1], got[2], storageProblem);
    }).catch(function (e) {
      fatal("The game could not be downloaded (" + e.message + "). Check the connection and try again.",
            { label: "Try again", run: reload });
    });
  }

  // The second download, asked for by the game once the title shows. The game keeps playing
  // meanwhile (a scene that needs these files waits for them under its black-out); a failed or
  // short download says so with a button to fetch it again, and the game plays on.
  // How long the second download may bring nothing before it is given up (the browser test sets
  // its own, to hold the download back for as long as it needs, or to see it given up).
  var restStallMs = window.mwRestStallMs || 30000;
  function fetchRest(rest) {
    var busy = false;
    return function () {
      if (busy || Module.mwRestArrived) return;
      busy = true;
      var panel = $("rest"), bar = $("rest-bar"), label = $("rest-label"), button = $("rest-action");
      var done = 0, mb = function (n) { return (n / 1048576).toFixed(1); };
      button.hidden = true;
      panel.classList.remove("failed");
      panel.hidden = false;
      label.textContent = "Loading the rooms and the music… 0.0 / " + mb(rest.size) + " MB";
      bar.style.width = "0";
      fetchBytes(rest.file, rest.size, function (n) {
        done += n;
        bar.style.width = (Math.min(1, done / rest.size) * 100).toFixed(1) + "%";
        label.textContent = "Loading the rooms and the music… " + mb(done) + " / " + mb(rest.size) + " MB";
      }, restStallMs).then(function (bytes) {
        var problem = Module.mwMountRest(bytes);
        if (problem) throw new Error(problem);
        panel.hidden = true;
        busy = false;
      }).catch(function (e) {
        busy = false;
        panel.classList.add("failed");
        label.textContent = "Part of the game could not be downloaded (" + e.message + "). Your progress is kept; check the connection and try again.";
        button.hidden = false;
        button.onclick = Module.mwFetchRest;
      });
    };
  }

  function start(wasm, data, rest, storageProblem) {
    window.Module = {
      canvas: $("canvas"),
      wasmBinary: wasm,
      getPreloadedPackage: function () { return data; },
      mwRest: rest,
      mwFetchRest: rest ? fetchRest(rest) : null,
      mwStorageProblem: storageProblem || "",
      mwFatal: function (text) { fatal(text, { label: "Reload", run: reload }); },
      mwNotice: notice,
      mwStarted: function () {
        started = true;
        $("loading").hidden = true;
        document.body.classList.add("running");
      },
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); },
      onAbort: function (what) {
        fatal("Midnight Ward stopped because of an error (" + what + "). Your progress up to the last save is kept; reload to go on.",
              { label: "Reload", run: reload });
      }
    };
    var script = document.createElement("script");
    script.src = "midnight-ward.js";
    script.onerror = function () {
      fatal("The game's script could not be loaded. Check the connection and try again.",
            { label: "Try again", run: reload });
    };
    document.body.appendChild(script);
  }

  // Sound may only start after a gesture; the game resumes it on its first tap, this covers
  // a tap that lands before the game is running.
  function resumeAudio() {
    var ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }
  ["touchend", "mouseup", "keydown"].forEach(function (t) {
    document.addEventListener(t, resumeAudio, { passive: true });
  });
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  function begin() {
    probeStorage().then(function (problem) {
      if (!problem) return load("");
      fatal("This browser refuses to keep data for this page (" + problem + "), so your progress could not be kept. Allow storage for the site (or leave private browsing) and reload, or play without saving.",
            { label: "Play without saving", run: function () { $("message").hidden = true; $("loading").hidden = false; load(problem); } });
    });
  }

  // One tab at a time: two games on one save would overwrite each other's progress.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("midnight-ward-save", { ifAvailable: true }, function (lock) {
      if (!lock) {
        fatal("Midnight Ward is already open in another tab or window of this browser. Play there, or close it and reload this page.",
              { label: "Reload", run: reload });
        return;
      }
      begin();
      return new Promise(function () {});  // held for as long as the page lives
    });
  } else {
    begin();
  }
})();
