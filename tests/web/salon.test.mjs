// The browser build played in Debian's Chromium (headless) through the
// DevTools protocol: the whole autoplay, real touches, a reload that keeps the
// child's diamonds and photos, a visit without a network, and a console
// without errors throughout. Run by scripts/web-test.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { chromium } from "playwright-core";

const root = resolve(import.meta.dirname, "../..");
const site = join(root, "build-web/site");
const shots = join(root, "build-web/test-shots");
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png", ".ini": "text/plain",
                ".webmanifest": "application/manifest+json" };

let server, origin, browser, context, page;
const consoleErrors = [];
const consoleLines = []; // the newest lines, for a failure's message

function serve() {
  return new Promise((resolveServer) => {
    const s = createServer((request, response) => {
      const path = new URL(request.url, "http://x").pathname;
      const name = path === "/" ? "index.html" : path.slice(1);
      if (name.includes("/") || name.startsWith(".")) {
        response.writeHead(404).end();
        return;
      }
      try {
        const body = readFileSync(join(site, name));
        response.writeHead(200, { "content-type": types[extname(name)] || "application/octet-stream" }).end(body);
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
  before_reload = await dataFolder(page);
  assert.equal(before_reload.photos.length, 8, "a photo of each play scene, twice");
  assert.ok(diamonds(before_reload.store) > 0, "the run earned diamonds");
  assert.deepEqual(consoleErrors, []);
});

test("a reload keeps the diamonds and the photos", { timeout: 60000 }, async () => {
  await page.goto(origin + "/index.html");
  await started(page);
  await page.waitForFunction(() => Module.salonFirstFrameMs !== undefined);
  console.log(`# second visit: the first frame came ${(await page.evaluate(() => Module.salonFirstFrameMs)).toFixed(0)} ms after the page began to load`);
  const now = await dataFolder(page);
  assert.deepEqual(now.photos, before_reload.photos);
  assert.equal(diamonds(now.store), diamonds(before_reload.store));
  assert.deepEqual(consoleErrors, []);
});

test("real touches play: Play, a game tile, the apron dragged on while a second finger rests", { timeout: 90000 }, async () => {
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map(([x, y], i) => ({ x, y, id: points.ids ? points.ids[i] : i + 1 })) });
  const tap = async (x, y) => {
    await touch("touchStart", [[x, y]]);
    await page.waitForTimeout(80);
    await touch("touchEnd", []);
  };
  // Play, once the launch and the start page's entrance let it be pressed.
  const spaTile = [189, 222, 237];
  let choice;
  for (let attempt = 0; attempt < 5; ++attempt) {
    await page.waitForTimeout(2000);
    if (attempt === 0) await shot("touch-start.png");
    await tap(640, 520);
    await page.waitForTimeout(3000);
    choice = await shot("touch-choosegame.png");
    if (distance(await meanColour(choice, 60, 380, 40, 40), spaTile) < 40) break;
  }
  assert.ok(distance(await meanColour(choice, 60, 380, 40, 40), spaTile) < 40, "the game choice, its spa tile");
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
