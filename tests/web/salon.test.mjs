// The browser build played in Debian's Chromium (headless) through the
// DevTools protocol: the whole autoplay, real touches, a reload that keeps the
// child's diamonds and photos, a visit without a network, and a console
// without errors throughout. Run by scripts/web-test.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { chromium } from "playwright-core";

const root = resolve(import.meta.dirname, "../..");
const site = join(root, "build-web/site");
const shots = join(root, "build-web/test-shots");
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".ab": "application/octet-stream", ".png": "image/png", ".ini": "text/plain",
                ".webmanifest": "application/manifest+json" };

let server, origin, browser, context, page;
const consoleErrors = [];
const soundFaults = []; // a sound that did not decode, or no sound device at all
const consoleLines = []; // the newest lines, for a failure's message

// A static server as a host would be: Last-Modified and "not modified", and
// the build's gzip copies for a browser that takes them. It counts the bytes
// it sends, which is what a visit downloads.
let sentBytes = 0;
const served = []; // the names it answered with a body, in order
function serve() {
  return new Promise((resolveServer) => {
    const s = createServer((request, response) => {
      const path = new URL(request.url, "http://x").pathname;
      const name = path === "/" ? "index.html" : path.slice(1);
      if (name.split("/").some((part) => part === "" || part.startsWith(".")) || name.endsWith(".gz")) {
        response.writeHead(404).end();
        return;
      }
      try {
        const file = join(site, name);
        const modified = new Date(Math.floor(statSync(file).mtimeMs / 1000) * 1000);
        const since = Date.parse(request.headers["if-modified-since"] || "");
        if (!Number.isNaN(since) && modified.getTime() <= since) {
          response.writeHead(304).end();
          return;
        }
        const headers = { "content-type": types[extname(name)] || "application/octet-stream",
                          "last-modified": modified.toUTCString() };
        let body;
        if (/\bgzip\b/.test(request.headers["accept-encoding"] || "") && existsSync(file + ".gz")) {
          body = readFileSync(file + ".gz");
          Object.assign(headers, { "content-encoding": "gzip", vary: "Accept-Encoding" });
        } else {
          body = readFileSync(file);
        }
        sentBytes += body.length;
        served.push(name);
        response.writeHead(200, headers).end(body);
      } catch {
        response.writeHead(404).end();
      }
    });
    s.listen(0, "127.0.0.1", () => resolveServer(s));
  });
}

function watch(p) {
  p.on("console", (message) => {
    consoleLines.push(message.type() + " " + message.text().slice(0, 200));
    if (consoleLines.length > 20) consoleLines.shift();
    if (message.type() === "error") consoleErrors.push(message.text() + " (" + message.location().url + ")");
    if (/^\[(warning|info)\] (SoundClip|Audio): /.test(message.text())) soundFaults.push(message.text());
  });
  p.on("pageerror", (error) => consoleErrors.push("uncaught: " + error.message));
}

// Waits until the program runs its frames (its first log lines are out).
async function started(p) {
  await p.waitForFunction(() => window.Module && Module.calledRun === true && !document.getElementById("status"),
                          null, { timeout: 30000 });
}

async function dataFolder(p) {
  // The last writes reach IndexedDB with a sync that may still be running.
  await p.waitForFunction(() => !Module.salonSync || !Module.salonSync.running, null, { timeout: 10000 });
  return p.evaluate(() => {
    const names = Module.FS.readdir("/data").filter((name) => name.endsWith(".png")).sort();
    return { photos: names, store: Array.from(Module.FS.readFile("/data/prefs.db")) };
  });
}

function diamonds(storeBytes) {
  const folder = mkdtempSync(join(tmpdir(), "salon-store-"));
  const file = join(folder, "prefs.db");
  writeFileSync(file, Buffer.from(storeBytes));
  const value = execFileSync("sqlite3", [file, "SELECT int_value FROM prefs WHERE key = 'diamondNum'"]).toString().trim();
  return Number(value || 0);
}

// The mean colour of a rectangle of a screenshot, decoded by the page itself.
async function meanColour(png, x, y, w, h) {
  return page.evaluate(async ({ data, x, y, w, h }) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context2d = canvas.getContext("2d");
    context2d.drawImage(image, 0, 0);
    const pixels = context2d.getImageData(x, y, w, h).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < pixels.length; i += 4) for (let c = 0; c < 3; ++c) sum[c] += pixels[i + c];
    return sum.map((v) => v / (pixels.length / 4));
  }, { data: png.toString("base64"), x, y, w, h });
}

const advertShade = [47, 41, 64];
const playGreen = [118, 216, 125];
const meadowGreen = [95, 191, 106];
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

async function shot(name) {
  const png = await page.screenshot();
  writeFileSync(join(shots, name), png);
  return png;
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve();
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({ executablePath: process.env.SALON_CHROMIUM || "/usr/bin/chromium",
                                    args: ["--no-sandbox"] });
  context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  page = await context.newPage();
  watch(page);
});

after(async () => {
  await browser?.close();
  server?.close();
});

let before_reload;

test("the whole autoplay plays through in the page, with its screenshots", { timeout: 300000 }, async () => {
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  const start = Date.now();
  await page.goto(origin + "/index.html?autoplay&fast&screenshots");
  await page.waitForFunction(() => window.salonExitStatus !== undefined, null, { timeout: 280000, polling: 500 });
  assert.equal(await page.evaluate(() => window.salonExitStatus), 0, lines.slice(-5).join("\n"));
  assert.ok(lines.includes("salon: autoplay reached its goal: the whole game was played"));
  console.log(`# first visit: the first frame came ${(await page.evaluate(() => Module.salonFirstFrameMs)).toFixed(0)} ms after the page began to load`);
  console.log(`# the autoplay took ${((Date.now() - start) / 1000).toFixed(1)} s in the page`);
  for (const line of lines.filter((l) => l.startsWith("[info] frames: "))) console.log("# " + line);
  const pictures = await page.evaluate(() => Module.FS.readdir("/screenshots").filter((n) => n.endsWith(".png")));
  for (const name of ["start-page.png", "spa-apron.png", "makeup-mid-stroke.png", "choosegame-album-end.png"]) {
    assert.ok(pictures.includes(name), name + " among the screenshots");
  }
  for (const name of pictures) {
    const text = await page.evaluate((n) => {
      const bytes = Module.FS.readFile("/screenshots/" + n);
      let binary = "";
      for (let i = 0; i < bytes.length; i += 32768) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
      return btoa(binary);
    }, name);
    writeFileSync(join(shots, "autoplay-" + name), Buffer.from(text, "base64"));
  }
  // All a first visit downloads: the page, the program, its content, and the
  // offline keeper's copies, which must not fetch them all a second time.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const downloaded = sentBytes / 1e6;
  console.log(`# first visit: ${downloaded.toFixed(2)} MB downloaded`);
  assert.ok(downloaded < 12, `a first visit downloads ${downloaded.toFixed(2)} MB, more than 12 MB`);
  // The program and its content once each (the page itself, a few KB, comes again for the
  // keeper under its own address); the photo set's places are not in the program's files but
  // came from the site, only the two the autoplay shows.
  const big = served.filter((name) => /^salon\.(js|wasm|data)$/.test(name) || name.startsWith("ShippedFiles/"));
  assert.deepEqual(big.filter((name, at) => big.indexOf(name) !== at), []);
  assert.deepEqual(served.filter((name) => name.startsWith("ShippedFiles/")).sort(),
                   ["ShippedFiles/ContentPack/Atlas/photo_1atlas.ab", "ShippedFiles/ContentPack/Atlas/photo_2atlas.ab"]);
  assert.equal(await page.evaluate(() => Module.FS.analyzePath("/ShippedFiles/ContentPack/Atlas/photo_3atlas.ab").exists), false);
  before_reload = await dataFolder(page);
  assert.equal(before_reload.photos.length, 8, "a photo of each play scene, twice");
  assert.ok(diamonds(before_reload.store) > 0, "the run earned diamonds");
  assert.deepEqual(consoleErrors, []);
});

test("a reload keeps the diamonds and the photos", { timeout: 60000 }, async () => {
  soundFaults.length = 0;
  await page.goto(origin + "/index.html");
  await started(page);
  await page.waitForFunction(() => Module.salonFirstFrameMs !== undefined);
  console.log(`# second visit: the first frame came ${(await page.evaluate(() => Module.salonFirstFrameMs)).toFixed(0)} ms after the page began to load`);
  const now = await dataFolder(page);
  assert.deepEqual(now.photos, before_reload.photos);
  assert.equal(diamonds(now.store), diamonds(before_reload.store));
  assert.deepEqual(consoleErrors, []);
});

// Real fingers through the DevTools protocol's touch input.
async function fingers() {
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map(([x, y], i) => ({ x, y, id: points.ids ? points.ids[i] : i + 1 })) });
  const tap = async (x, y) => {
    await touch("touchStart", [[x, y]]);
    await page.waitForTimeout(80);
    await touch("touchEnd", []);
  };
  return { touch, tap };
}

// Play, once the launch and the start page's entrance let it be pressed: the game choice.
async function playToTheGameChoice(tap, name) {
  const spaTile = [189, 222, 237];
  let choice;
  for (let attempt = 0; attempt < 5; ++attempt) {
    await page.waitForTimeout(2000);
    if (attempt === 0) await shot(name + "-start.png");
    await tap(640, 520);
    await page.waitForTimeout(3000);
    choice = await shot(name + "-choosegame.png");
    if (distance(await meanColour(choice, 60, 380, 40, 40), spaTile) < 40) break;
  }
  assert.ok(distance(await meanColour(choice, 60, 380, 40, 40), spaTile) < 40, "the game choice, its spa tile");
}

test("real touches play: Play, a game tile, the apron dragged on while a second finger rests", { timeout: 90000 }, async () => {
  const { touch, tap } = await fingers();
  await playToTheGameChoice(tap, "touch");
  await tap(175, 375); // the spa's tile
  await page.waitForTimeout(5000);
  // An advert may stand in front of the game (the stand-in network fills every
  // request): its close button is tapped, as a parent would.
  let spa = await shot("touch-spa.png");
  if (distance(await meanColour(spa, 20, 20, 40, 40), advertShade) < 30) {
    await shot("touch-advert.png");
    await tap(1016, 142);
    await page.waitForTimeout(2000);
    spa = await shot("touch-spa.png");
  }
  // The apron's top on its shelf: once it is on her, its ticked icon rests lower, so the wall shows there.
  const apronAtRest = await meanColour(spa, 860, 510, 40, 35);
  const body = await meanColour(spa, 380, 390, 60, 60);

  // The first finger takes the apron; a second one comes down far away and
  // wanders while the first drags it onto the model; then both lift.
  await touch("touchStart", [[880, 600]]);
  await page.waitForTimeout(100);
  const both = (x, y, sx, sy) => Object.assign([[x, y], [sx, sy]], { ids: [1, 2] });
  await touch("touchStart", both(880, 600, 1150, 250));
  for (let step = 1; step <= 12; ++step) {
    await touch("touchMove", both(880 + (410 - 880) * step / 12, 600 + (420 - 600) * step / 12,
                                  1150 + step * 5, 250 + step * 8));
    await page.waitForTimeout(50);
  }
  await touch("touchMove", Object.assign([[410, 420]], { ids: [1] })); // the second finger lifts
  await page.waitForTimeout(200);
  await touch("touchEnd", []);
  await page.waitForTimeout(1500);
  const dressed = await shot("touch-apron-on.png");
  assert.ok(distance(await meanColour(dressed, 860, 510, 40, 35), apronAtRest) > 30, "the apron left its place");
  assert.ok(distance(await meanColour(dressed, 380, 390, 60, 60), body) > 8, "and is on the model");
  // Since the fast run (which has no sound device), every sound decoded.
  assert.deepEqual(soundFaults, []);
  assert.deepEqual(consoleErrors, []);
});

test("a photo from the album is shared as a PNG download, only behind the grown-up gate", { timeout: 90000 }, async () => {
  await page.goto(origin + "/index.html");
  await started(page);
  const { tap } = await fingers();
  const downloads = [];
  page.on("download", (download) => downloads.push(download));
  await playToTheGameChoice(tap, "share");
  await tap(640, 630); // the album
  await page.waitForTimeout(2500);
  await tap(470, 267); // its newest photo, in the big view
  await page.waitForTimeout(1500);
  const photo = await shot("share-photo.png");
  await tap(1185, 240); // share
  await page.waitForTimeout(1500);
  const gate = await shot("share-gate.png");
  // The gate's pale panel over the album's dusk.
  const panel = await meanColour(gate, 300, 580, 100, 40);
  assert.ok(Math.min(...panel) > 200 && distance(panel, await meanColour(photo, 300, 580, 100, 40)) > 100, "the gate");
  assert.equal(downloads.length, 0, "nothing leaves before the gate is answered");
  const keys = { 1: [790, 195], 9: [1020, 425], 8: [905, 425], 0: [905, 540] };
  for (const digit of "1980") {
    await tap(...keys[digit]);
    await page.waitForTimeout(300);
  }
  const arriving = page.waitForEvent("download", { timeout: 10000 });
  await tap(1020, 540);
  const download = await arriving;
  assert.match(download.suggestedFilename(), /^Sunny Salon .+\.png$/);
  const file = await download.path();
  const bytes = readFileSync(file);
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], "a PNG");
  const photos = (await dataFolder(page)).photos;
  const name = download.suggestedFilename().slice("Sunny Salon ".length);
  assert.ok(photos.includes(name), name + " is one of the album's photos");
  assert.equal(downloads.length, 1);
  assert.deepEqual(consoleErrors, []);
});

test("a browser without WebAssembly tail calls is told it is too old, and loads nothing more", { timeout: 30000 }, async () => {
  // Every browser at hand has them, so this one is made to answer as an older one would.
  const old = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await old.addInitScript(() => { WebAssembly.validate = () => false; });
  const oldPage = await old.newPage();
  watch(oldPage);
  const asked = [];
  oldPage.on("request", (request) => asked.push(new URL(request.url()).pathname));
  await oldPage.goto(origin + "/index.html");
  await oldPage.waitForLoadState("load");
  await oldPage.waitForTimeout(500);
  const status = await oldPage.textContent("#status");
  writeFileSync(join(shots, "old-browser.png"), await oldPage.screenshot());
  await old.close();
  assert.match(status, /needs a newer browser: Chrome or Edge 112, Firefox 121 or Safari 18\.2/);
  assert.ok(!asked.some((path) => path.startsWith("/salon.")), "nothing of the program is fetched: " + asked.join(", "));
  assert.deepEqual(consoleErrors, []);
});

test("without a network the page plays from its service worker", { timeout: 60000 }, async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The network cut: the page offline, and the server gone as well (the
  // browser's offline mode leaves a service worker's own fetches alone).
  await context.setOffline(true);
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  server = null;
  await page.reload();
  await started(page);
  // The launch, then the start page with its Play.
  let offline;
  for (let wait = 0; wait < 20; ++wait) {
    await page.waitForTimeout(1000);
    offline = await shot("offline-start.png");
    if (distance(await meanColour(offline, 560, 500, 30, 40), playGreen) < 50) break;
  }
  assert.ok(distance(await meanColour(offline, 560, 500, 30, 40), playGreen) < 50, "the start page's Play\n" + consoleLines.join("\n"));
  assert.deepEqual(consoleErrors, []);
});

// The whole autoplay in a page, on a fresh data folder; its log lines, and a screenshot's pixels.
async function autoplay(p, address) {
  const lines = [];
  p.on("console", (message) => lines.push(message.text()));
  await p.goto(address + "/index.html?autoplay&fast&screenshots");
  await p.waitForFunction(() => window.salonExitStatus !== undefined, null, { timeout: 140000, polling: 500 });
  assert.equal(await p.evaluate(() => window.salonExitStatus), 0, lines.slice(-5).join("\n"));
  assert.ok(lines.includes("salon: autoplay reached its goal: the whole game was played"));
  const screenshot = async (name) => Buffer.from(await p.evaluate((n) => Array.from(Module.FS.readFile("/screenshots/" + n)), name));
  return { lines, screenshot };
}

// Where the photo set's first two places differ from each other and from the room's own backdrop.
const placeSpot = [40, 400, 60, 60];
const places = { meadow: [95, 191, 106], stage: [218, 61, 91] };

test("without a network the photo set's places seen before show again", { timeout: 150000 }, async () => {
  // A fresh data folder, so the autoplay meets the game as a new child does; the keeper's copies stay.
  await page.goto("about:blank");
  const cdp = await context.newCDPSession(page);
  await cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
  const run = await autoplay(page, origin);
  assert.deepEqual(run.lines.filter((line) => line.startsWith("[warning] web request")), []);
  for (const [shotName, place] of [["dressup-photoset.png", "meadow"], ["dressup-background-locked.png", "stage"]]) {
    const png = await run.screenshot(shotName);
    writeFileSync(join(shots, "offline-" + shotName), png);
    assert.ok(distance(await meanColour(png, ...placeSpot), places[place]) < 40, shotName + ": the " + place);
  }
  assert.deepEqual(consoleErrors, []);
});

test("a place that does not come from the site is one line, and the dressing room plays on", { timeout: 150000 }, async () => {
  const site = await serve();
  const address = `http://127.0.0.1:${site.address().port}`;
  // No keeper here: the site itself fails the second place, as a network gone midway would.
  const failing = await browser.newContext({ viewport: { width: 1280, height: 720 }, serviceWorkers: "block" });
  await failing.route("**/photo_2atlas.ab", (route) => route.abort("internetdisconnected"));
  const p = await failing.newPage();
  watch(p);
  try {
    const run = await autoplay(p, address);
    const failed = run.lines.filter((line) => line.startsWith("[warning] web request"));
    // One line each time the dressing room asks for it (once on each of its two visits).
    assert.equal(failed.length, 2, failed.join("\n"));
    for (const line of failed) {
      assert.match(line, /^\[warning\] web request failed: file:\/\/\/ShippedFiles\/ContentPack\/Atlas\/photo_2atlas\.ab: fetching it from the site, http:.*\/photo_2atlas\.ab: /);
    }
    // The first place stays where the second would have come.
    const png = await run.screenshot("dressup-background-locked.png");
    writeFileSync(join(shots, "failed-place-dressup-background-locked.png"), png);
    assert.ok(distance(await meanColour(png, ...placeSpot), places.meadow) < 40, "the first place stays");
  } finally {
    await failing.close();
    site.close();
  }
  // The browser's own line for each request the test cut is all: the program logs no error.
  const cut = /^Failed to load resource: net::ERR_INTERNET_DISCONNECTED \(http:.*\/photo_2atlas\.ab\)$/;
  assert.deepEqual(consoleErrors.filter((error) => !cut.test(error)), []);
});
