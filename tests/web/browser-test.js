// The web build in a real browser (Debian's chromium, headless, driven by playwright-core):
// the title reached on at most 5 MB, Start tapped with touch events at the button's place on
// the canvas, the story played while the second download is held back (the game waits for it
// under the black-out, a download cut short or damaged says so and is fetched again), the reception, a
// reload that keeps the progress, Continue back into the reception, and a second tab that is
// told the game is already open. A screenshot of the page at each step.
//   node browser-test.js SITE_DIR OUT_DIR
"use strict";
const { spawn } = require("child_process");
const path = require("path");
const fs = require("fs");
const { chromium } = require(process.env.MW_PLAYWRIGHT || "playwright-core");

const site = path.resolve(process.argv[2]);
const out = path.resolve(process.argv[3]);
fs.mkdirSync(out, { recursive: true });
const chromiumPath = process.env.MW_CHROMIUM || "/usr/bin/chromium";
const figures = {};
// What may be sent before the first title frame.
const kFirstDownloadLimit = 5 * 1000 * 1000;
const kRestFile = "midnight-ward-rest.data";

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(__dirname, "../../app/web/serve.js"), site, "0"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    server.stdout.once("data", (d) => resolve({ server, url: String(d).trim() }));
    server.once("exit", (code) => reject(new Error("the server stopped (" + code + ")")));
  });
}

class Game {
  constructor(page, size) { this.page = page; this.size = size; }
  call(name, ret, types, args) {
    return this.page.evaluate(([n, r, t, a]) => Module.ccall(n, r, t, a), [name, ret, types || [], args || []]);
  }
  scene() { return this.call("mw_scene", "string"); }
  music() { return this.call("mw_music", "string"); }
  frames() { return this.call("mw_frames", "number"); }
  pref(key) { return this.call("mw_pref", "number", ["string", "number"], [key, -1]); }
  room() { return this.call("mw_room", "number"); }
  async waitScene(name, timeout = 120000) {
    await this.page.waitForFunction((n) => window.Module && Module.calledRun &&
      Module.ccall("mw_scene", "string", [], []) === n, name, { timeout, polling: 50 });
  }
  // Lets the game run at least `frames` frames and `ms` milliseconds (animations are timed in
  // seconds, the browser's frame rate varies).
  async run(frames = 90, ms = 1500) {
    const start = await this.frames();
    const t0 = Date.now();
    await this.page.waitForFunction((f) => Module.ccall("mw_frames", "number", [], []) >= f,
                                    start + frames, { timeout: 120000, polling: 50 });
    const left = ms - (Date.now() - t0);
    if (left > 0) await this.page.waitForTimeout(left);
  }
  async center(name, timeout = 30000) {
    const t0 = Date.now();
    for (;;) {
      const xy = await this.page.evaluate((n) => {
        const p = Module._malloc(8);
        const found = Module.ccall("mw_object_center", "number", ["string", "number"], [n, p]);
        const xy = [Module.HEAPF32[p >> 2], Module.HEAPF32[(p >> 2) + 1]];
        Module._free(p);
        return found ? xy : null;
      }, name);
      if (xy) return xy;
      if (Date.now() - t0 > timeout) throw new Error("no tappable " + name + " on screen");
      await this.page.waitForTimeout(100);
    }
  }
  async has(name) {
    return this.page.evaluate((n) => {
      const p = Module._malloc(8);
      const found = Module.ccall("mw_object_center", "number", ["string", "number"], [n, p]);
      Module._free(p);
      return found !== 0;
    }, name);
  }
  // The game's own house advertising may cover the title (our other games, an interstitial
  // with a countdown): closed with its close control, as a player would.
  async closeAds(ms = 8000) {
    const t0 = Date.now();
    while (Date.now() - t0 < ms) {
      if (await this.has("AdClose")) {
        await this.tap("AdClose");
        await this.run(30, 600);
        if (!(await this.has("AdClose"))) return true;
      }
      if (Date.now() - t0 > 1500) break;  // none came up
      await this.page.waitForTimeout(200);
    }
    return false;
  }
  // A real touch (touchstart / touchend) at the object's place on the canvas.
  async tap(name) {
    const [x, y] = await this.center(name);
    const box = await this.page.locator("#canvas").boundingBox();
    await this.page.touchscreen.tap(box.x + x, box.y + y);
  }
  async shot(name) {
    await this.page.screenshot({ path: path.join(out, "web_" + name + "_" + this.size + ".png") });
  }
}

function expect(what, got, want) {
  if (got !== want) throw new Error(what + ": expected " + JSON.stringify(want) + ", got " + JSON.stringify(got));
  console.log("ok  " + what + " = " + JSON.stringify(got));
}

async function newPhone(browser, width, height) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  return context;
}

// The second download as the test lets it through: held back (the requests wait), cut short
// (the waiting request gets the first half of the file), damaged (one byte changed) or passed
// on to the server.
class RestGate {
  constructor(page, mode) {
    this.mode = mode;
    this.waiting = [];
    this.requests = 0;
    this.ready = page.route("**/" + kRestFile, (route) => {
      ++this.requests;
      if (this.mode === "pass") return route.continue();
      this.waiting.push(route);
      return undefined;
    });
  }
  async asked(n = 1) {
    const t0 = Date.now();
    while (this.requests < n) {
      if (Date.now() - t0 > 60000) throw new Error("the page never asked for " + kRestFile);
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  async cut() {
    await this.asked(this.requests || 1);
    const whole = fs.readFileSync(path.join(site, kRestFile));
    for (const route of this.waiting.splice(0))
      await route.fulfill({ status: 200, contentType: "application/octet-stream",
                            body: whole.subarray(0, whole.length >> 1) });
  }
  // The whole file with one byte changed: the right size, damaged on its way.
  async damage() {
    await this.asked(this.requests || 1);
    const body = Buffer.from(fs.readFileSync(path.join(site, kRestFile)));
    body[body.length >> 1] ^= 0x5a;
    for (const route of this.waiting.splice(0))
      await route.fulfill({ status: 200, contentType: "application/octet-stream", body });
  }
  async pass() {
    this.mode = "pass";
    for (const route of this.waiting.splice(0)) {
      // A request the page has given up on (stalled) cannot be answered any more.
      await route.continue().catch(() => {});
    }
  }
}

// `stallMs`: how long the page lets the second download bring nothing before giving it up.
async function openGame(context, url, size, restMode = "pass", stallMs = 600000) {
  const page = await context.newPage();
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  page.on("console", (m) => { if (m.type() === "error") console.log("console: " + m.text()); });
  await page.addInitScript((ms) => { window.mwRestStallMs = ms; }, stallMs);
  const gate = new RestGate(page, restMode);
  await gate.ready;
  await page.goto(url);
  const game = new Game(page, size);
  game.rest = gate;
  return game;
}

// The bytes sent before the first title frame (the moment the game asks for the rest): every
// request started before it, whole, headers included.
async function firstDownload(game) {
  return game.page.evaluate(() => {
    const shown = Module.mwTitleShownAt;
    const entries = performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"));
    let bytes = 0;
    const before = [];
    for (const e of entries) {
      if (e.startTime >= shown) continue;
      bytes += e.transferSize;
      before.push(e.name.replace(/^.*\//, "") || "index.html");
    }
    return { bytes, before, titleShownMs: Math.round(shown) };
  });
}

async function titleTime(game) {
  // performance.now() counts from the navigation's start.
  return game.page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      if (window.Module && Module.calledRun && Module.ccall("mw_scene", "string", [], []) === "TitleScene" &&
          Module.ccall("mw_frames", "number", [], []) >= 1) resolve(performance.now());
      else requestAnimationFrame(look);
    };
    look();
  }));
}

async function main() {
  const { server, url } = await serve();
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"] });
  try {
    const phone = await newPhone(browser, 390, 844);
    let game = await openGame(phone, url, "390x844", "hold");
    figures.firstTitleFrameMs = Math.round(await titleTime(game));
    // The game asks for the rest once the title is on screen, not before.
    await game.rest.asked();
    const first = await firstDownload(game);
    figures.firstDownloadBytes = first.bytes;
    console.log("info sent before the first title frame: " + first.bytes + " bytes (" + first.before.join(", ") + ")");
    expect("the rest is not fetched before the title", first.before.includes(kRestFile), false);
    expect("at most 5 MB sent before the first title frame", first.bytes <= kFirstDownloadLimit, true);
    figures.transfer = await game.page.evaluate(() => performance.getEntriesByType("resource")
      .concat(performance.getEntriesByType("navigation"))
      .map((e) => [e.name.replace(/^.*\//, "") || "index.html", e.transferSize, e.decodedBodySize]));
    expect("the loading panel is gone", await game.page.locator("#loading").isHidden(), true);
    await game.run(90);
    expect("the title music plays (it is in the first download)", await game.music(), "Title");
    expect("the rest's progress shows", await game.page.locator("#rest").isVisible(), true);
    await game.shot("title");
    const audioState = () => game.page.evaluate(
      () => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "no audio context");
    console.log("info sound before the first tap: " + await audioState());
    if (await game.closeAds()) await game.shot("title_clear");

    await game.tap("StartButton");
    await game.waitScene("MangaScene");
    // Browsers hold sound back until a gesture; the first tap has started it.
    expect("sound after the first tap", await audioState(), "running");
    await game.run(90);
    await game.shot("story");
    // The story's music is in the rest, held back: no music yet, and no error for it.
    expect("no story music before the rest", await game.music(), "");
    for (let i = 0; i < 8; ++i) {
      await game.tap("ButtonNext");
      await game.run(60, 1200);
    }
    // The last page's Next asks for the game scene, whose rooms are in the rest: the black-out
    // holds over the story until they are there.
    await game.run(60, 1500);
    expect("the game scene waits for the rest", await game.scene(), "MangaScene");
    await game.shot("story_waiting");
    // A download cut short: a message and a button; the game keeps running meanwhile.
    await game.rest.cut();
    await game.page.locator("#rest-action").waitFor({ state: "visible", timeout: 30000 });
    expect("a cut download says so", /could not be downloaded/.test(await game.page.locator("#rest-label").textContent()), true);
    await game.run(30, 500);
    expect("the story still waits after the cut download", await game.scene(), "MangaScene");
    await game.shot("rest_failed");
    // Fetched again, whole in size but with a damaged byte: refused before any file is written.
    await game.page.locator("#rest-action").tap();
    await game.rest.asked(2);
    await game.rest.damage();
    await game.page.locator("#rest-action").waitFor({ state: "visible", timeout: 30000 });
    expect("a damaged download says so", /damaged/.test(await game.page.locator("#rest-label").textContent()), true);
    expect("the story still waits after the damaged download", await game.scene(), "MangaScene");
    await game.rest.pass();
    await game.page.locator("#rest-action").tap();
    await game.waitScene("GameScene");
    expect("the rest's progress is gone once it is there", await game.page.locator("#rest").isHidden(), true);
    await game.page.waitForFunction(() => Module.ccall("mw_music", "string", [], []) === "game", null, { timeout: 30000, polling: 100 });
    await game.run(60);
    await game.shot("tutorial");
    await game.tap("Popup_Tutorial1(Clone)/Backdrop");
    await game.run(60);
    expect("room after the story", await game.room(), 1);
    expect("GameStart before the reload", await game.pref("GameStart"), 1);
    await game.shot("reception");
    // The page hidden (another tab, the phone locked) sends the game to the background and back.
    const visibility = (hidden) => game.page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await visibility(true);
    await game.run(5, 200);
    expect("in the background while hidden", await game.call("mw_in_background", "number"), 1);
    await visibility(false);
    await game.run(5, 200);
    expect("in the foreground when shown", await game.call("mw_in_background", "number"), 0);
    // The save has gone out to IndexedDB once the last copy has finished.
    await game.page.waitForFunction(() => Module.ccall("mw_storage_copies", "number", [], []) > 0 &&
                                          Module.mwSavedAt !== undefined, null, { timeout: 30000 });
    await game.page.waitForTimeout(500);

    await game.page.reload();
    await game.waitScene("TitleScene");
    await game.run(90);
    expect("GameStart after the reload", await game.pref("GameStart"), 1);
    expect("TutorialFinish after the reload", await game.pref("TutorialFinish"), 1);
    expect("PlayCount after the reload", await game.pref("PlayCount"), 2);
    await game.shot("reloaded");
    await game.closeAds();
    await game.tap("ContinueButton");
    await game.waitScene("GameScene");
    await game.run(60);
    expect("room after Continue", await game.room(), 1);
    await game.shot("continued");

    // A second tab on the same save is refused with a message, never a second writer.
    const second = await openGame(phone, url, "390x844");
    await second.page.locator("#message").waitFor({ state: "visible", timeout: 30000 });
    expect("second tab message", /already open/.test(await second.page.locator("#message-text").textContent()), true);
    await second.shot("second_tab");
    await second.page.close();
    await phone.close();

    // The small phone: title and story page; the story's music starts when it arrives.
    const small = await newPhone(browser, 360, 640);
    game = await openGame(small, url, "360x640", "hold");
    await game.waitScene("TitleScene");
    await game.run(90);
    await game.shot("title");
    if (await game.closeAds()) await game.shot("title_clear");
    await game.tap("StartButton");
    await game.waitScene("MangaScene");
    await game.run(90);
    await game.shot("story");
    expect("no story music while the rest is held", await game.music(), "");
    await game.rest.pass();
    await game.page.waitForFunction(() => Module.mwRestArrived === true, null, { timeout: 60000, polling: 100 });
    await game.run(10, 300);
    expect("the story music once the rest is there", await game.music(), "manga");
    await small.close();

    // A second download that brings nothing (a hanging connection) is given up with a message
    // and a button, and arrives when fetched again.
    const stalled = await newPhone(browser, 390, 844);
    game = await openGame(stalled, url, "390x844", "hold", 3000);
    await game.waitScene("TitleScene");
    await game.page.locator("#rest-action").waitFor({ state: "visible", timeout: 30000 });
    expect("a stalled download says so", /no data came for 3 s/.test(await game.page.locator("#rest-label").textContent()), true);
    expect("the title still runs", await game.scene(), "TitleScene");
    await game.shot("rest_stalled");
    await game.rest.pass();
    await game.page.locator("#rest-action").tap();
    await game.page.waitForFunction(() => Module.mwRestArrived === true, null, { timeout: 60000, polling: 100 });
    expect("the rest's progress is gone after the retry", await game.page.locator("#rest").isHidden(), true);
    await stalled.close();
  } finally {
    await browser.close();
    server.kill();
  }
  fs.writeFileSync(path.join(out, "figures.json"), JSON.stringify(figures, null, 1));
  console.log("figures: " + JSON.stringify(figures));
}

main().then(() => console.log("web test passed"), (e) => { console.error("web test FAILED: " + (e.stack || e)); process.exit(1); });
