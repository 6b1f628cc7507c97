// The web edition in a real browser: Debian's Chromium, headless, software WebGL, driven over its
// DevTools protocol. It plays level 1 with touch drags the way a phone player would, and checks
// the outcome, the picture, the console, the kept progress, the download size and the page's
// message when WebGL 2 is missing; and the page as an installed app: installable, silent and
// paused while hidden, one tab writing the save, a win kept when the page is closed on the
// level-complete panel, a start with the server gone, and a second visit that downloads nothing.
//   node tests/web/browser.mjs SITE_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync, readFileSync, readdirSync, mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const browserDir = path.resolve(here, '..', '..', 'browser');
const { serve } = await import(path.join(browserDir, 'serve.mjs'));
const { default: puppeteer } = await import(
  path.join(browserDir, 'node_modules', 'puppeteer-core', 'lib', 'esm', 'puppeteer', 'puppeteer-core.js'));

const site = path.resolve(process.argv[2] || path.join(here, '..', '..', 'build-web', 'site'));
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
if (shots) mkdirSync(shots, { recursive: true });

const kBudget = 1.5 * 1024 * 1024;  // the whole download, gzip
const kSecondVisitBudget = 20 * 1024;  // everything a second visit transfers, headers included
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kDesktop = { width: 1280, height: 800, deviceScaleFactor: 1 };

let failures = 0;
let passes = 0;
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    passes++;
    console.log(`ok ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failures++;
    console.log(`FAILED ${name}: ${error.stack || error}`);
  }
}

// The server counts what it sends, headers included, over every connection.
let server;
let sockets = new Set();
let sentBefore = 0;  // by the connections of servers closed since
async function startServer(port, root = site) {
  server = await serve({ root, host: '127.0.0.1', port });
  server.on('connection', (socket) => sockets.add(socket));
  return server.address().port;
}
function bytesSent() {
  let total = sentBefore;
  for (const socket of sockets) total += socket.bytesWritten;
  return total;
}
async function stopServer() {
  sentBefore = bytesSent();
  sockets = new Set();
  await new Promise((done) => { server.close(done); server.closeAllConnections(); });
}
const port = await startServer(0);
const url = `http://127.0.0.1:${port}/`;
const profile = mkdtempSync(path.join(tmpdir(), 'stoneleap-browser-'));
const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
              '--autoplay-policy=user-gesture-required'];
// Chromium's sandbox cannot start as root; as anyone else it stays on.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: process.env.STONELEAP_CHROMIUM || '/usr/bin/chromium',
  headless: true, userDataDir: profile, args, protocolTimeout: 120000,
});

const consoleErrors = [];
async function openPage(viewport, errors = consoleErrors) {
  const page = await browser.newPage();
  page.setDefaultTimeout(90000);
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  await page.setViewport(viewport);
  return page;
}

const report = (page) => page.evaluate(() => JSON.parse(Module.ccall('stoneleapReport', 'string', [], [])));

async function waitStarted(page) {
  await page.waitForFunction(() => document.getElementById('loading').hidden &&
                             window.Module && Module.ccall &&
                             Module.ccall('stoneleapReport', 'string', [], []) !== 'null');
}

// Game time passes (the run's own clock, so a slow software renderer only makes the wait longer).
async function waitGameTime(page, seconds) {
  const until = (await report(page)).time + seconds;
  await page.waitForFunction((t) => JSON.parse(Module.ccall('stoneleapReport', 'string', [], [])).time >= t,
                             { polling: 50 }, until);
}

async function waitFor(page, what, predicate) {
  const deadline = Date.now() + 90000;
  for (;;) {
    const r = await report(page);
    if (predicate(r)) return r;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; report: ${JSON.stringify(r)}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// The canvas's place on the page and its drawing-buffer pixels per CSS pixel.
const canvasBox = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const r = c.getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height],
           ratio: c.width / r.width };
});

// A frame position (drawing-buffer pixels, origin bottom left) in CSS pixels of the page.
function toPage(box, [x, y]) {
  return { x: box.left + x / box.ratio, y: box.top + (box.pixels[1] - y) / box.ratio };
}

async function tapElement(page, name) {
  const at = await page.evaluate((n) => JSON.parse(Module.ccall('stoneleapElementCentre', 'string', ['string'], [n])), name);
  assert.ok(at, `no UI element '${name}'`);
  const p = toPage(await canvasBox(page), at);
  await page.touchscreen.tap(p.x, p.y);
}

// One aiming drag: a finger down in the open middle of the screen, moved by (dx, dy) drawing-buffer
// pixels (y up), held there a moment, lifted.
async function drag(page, dx, dy) {
  const box = await canvasBox(page);
  const from = toPage(box, [box.pixels[0] / 2, box.pixels[1] * 0.42]);
  await page.touchscreen.touchStart(from.x, from.y);
  await waitGameTime(page, 0.1);
  await page.touchscreen.touchMove(from.x + dx / box.ratio, from.y - dy / box.ratio);
  await waitGameTime(page, 0.2);
  await page.touchscreen.touchEnd();
}

// Shares of the screenshot's pixels that look like water (blue-green), stone (grey-beige) and the
// UI's white text.
async function pictureShares(page, file) {
  const png = await page.screenshot({ encoding: 'base64' });
  if (file) writeFileSync(file, Buffer.from(png, 'base64'));
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let water = 0, stone = 0, white = 0;
    for (let i = 0; i < px.length; i += 4) {
      const [r, gr, b] = [px[i], px[i + 1], px[i + 2]];
      if (b > r + 40 && gr > r + 20) water++;
      else if (r > 120 && r < 235 && Math.abs(r - gr) < 25 && Math.abs(gr - b) < 35 && r >= b) stone++;
      if (r > 235 && gr > 235 && b > 235) white++;
    }
    const n = px.length / 4;
    return { water: water / n, stone: stone / n, white: white / n };
  }, png);
}

// The drags that win level 1 from its start (as the desktop's input scripts play it): each jump
// aims from the marker's resting place two units ahead of the crowd.
const kWinningDrags = [[0, 312], [94, 312], [-156, 312], [62, 406]];

await check('the whole download is at most 1.5 MB with gzip', async () => {
  let total = 0;
  for (const name of ['', ...readdirSync(site)]) {
    const response = await fetch(url + name, { headers: { 'Accept-Encoding': 'gzip' } });
    assert.equal(response.status, 200, name);
    total += Number(response.headers.get('content-length'));
  }
  console.log(`  download: ${(total / 1024).toFixed(0)} KB gzip`);
  assert.ok(total <= kBudget, `${total} bytes`);
});

await check('hashed files are kept for a year, the page is revalidated by its ETag', async () => {
  const names = readdirSync(site);
  const wasm = names.find((n) => /^stoneleap\.[0-9a-f]{16}\.wasm$/.test(n));
  assert.ok(wasm, names.join(' '));
  const hashed = await fetch(url + wasm);
  assert.match(hashed.headers.get('cache-control'), /max-age=31536000.*immutable/);
  for (const name of ['', 'sw.js']) {
    const first = await fetch(url + name, { headers: { 'Accept-Encoding': 'gzip' } });
    assert.equal(first.headers.get('cache-control'), 'no-cache', name);
    const etag = first.headers.get('etag');
    assert.match(etag, /^"[^"]+"$/, 'a strong ETag');
    const again = await fetch(url + name, { headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': etag } });
    assert.equal(again.status, 304, name);
    const other = await fetch(url + name, { headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': '"stale"' } });
    assert.equal(other.status, 200, name);
  }
});

const phone = await openPage(kPhone);

await check('the page loads on a phone-sized screen, sharp, with the game waiting for a tap', async () => {
  await phone.goto(url);
  await waitStarted(phone);
  const box = await canvasBox(phone);
  // Pixel ratio 3 is capped at 2: 390 x 844 CSS pixels draw 780 x 1688.
  assert.deepEqual(box.pixels, [780, 1688]);
  assert.deepEqual([box.width, box.height], [390, 844]);
  const r = await report(phone);
  assert.equal(r.level.number, 1);
  assert.equal(r.panels.StartPanel, true);
  const scroll = await phone.evaluate(() => [document.documentElement.scrollHeight, window.innerHeight]);
  assert.ok(scroll[0] <= scroll[1], 'the page does not scroll');
});

await check('the picture shows water, stones and the UI', async () => {
  const shares = await pictureShares(phone, shots && path.join(shots, 'phone-start.png'));
  console.log(`  water ${(shares.water * 100).toFixed(1)}%, stone ${(shares.stone * 100).toFixed(1)}%, white ${(shares.white * 100).toFixed(1)}%`);
  assert.ok(shares.water > 0.15, 'water');
  assert.ok(shares.stone > 0.05, 'stones');
  assert.ok(shares.white > 0.002, 'UI text');
});

await check('a tap starts the game and its sound', async () => {
  await tapElement(phone, 'start');
  await waitFor(phone, 'the game to start', (r) => r.gameState === 'Gaming');
  const audio = await phone.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  assert.equal(audio, 'running');
});

await check('the page is an installable app that keeps itself for offline play', async () => {
  await phone.evaluate(() => navigator.serviceWorker.ready);
  const client = await phone.createCDPSession();
  const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await client.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.display, 'standalone');
  assert.equal(parsed.orientation, 'portrait');
  assert.deepEqual(parsed.icons.map((i) => `${i.sizes} ${i.purpose}`), ['192x192 any', '512x512 any', '512x512 maskable']);
  await client.detach();
});

// The page's sound output: how many of the audio callbacks since the last call carried sound.
const installSoundProbe = (page) => page.evaluate(() => {
  const node = Module.SDL2.audio.scriptProcessorNode;
  const original = node.onaudioprocess;
  window.soundProbe = { calls: 0, loud: 0 };
  node.onaudioprocess = function (event) {
    original.call(this, event);
    window.soundProbe.calls++;
    const samples = event.outputBuffer.getChannelData(0);
    if (samples.some((v) => Math.abs(v) > 1e-4)) window.soundProbe.loud++;
  };
});
const takeSoundProbe = (page) => page.evaluate(() => {
  const counts = window.soundProbe;
  window.soundProbe = { calls: 0, loud: 0 };
  return counts;
});
// What another tab in front, or a minimised browser, does to the page.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

await check('a hidden page is silent, and comes back on the pause card', async () => {
  await installSoundProbe(phone);
  await waitGameTime(phone, 1);
  const playing = await takeSoundProbe(phone);
  assert.ok(playing.loud > 0, `music plays: ${JSON.stringify(playing)}`);
  await setHidden(phone, true);
  await new Promise((done) => setTimeout(done, 300));  // the fade and the callbacks in flight
  await takeSoundProbe(phone);
  await new Promise((done) => setTimeout(done, 1500));
  const hidden = await takeSoundProbe(phone);
  assert.equal(hidden.loud, 0, `silent while hidden: ${JSON.stringify(hidden)}`);
  await setHidden(phone, false);
  let r = await waitFor(phone, 'the pause card', (r) => r.panels.PausePanel === true);
  const frozen = r.time;
  await new Promise((done) => setTimeout(done, 1000));
  r = await report(phone);
  assert.equal(r.time, frozen, 'game time stands still under the card');
  assert.equal(r.gameState, 'Gaming');
  if (shots) await pictureShares(phone, path.join(shots, 'phone-paused.png'));
  await tapElement(phone, 'resume');
  await waitFor(phone, 'the card to go', (r) => r.panels.PausePanel === false);
  await waitGameTime(phone, 1);
  const back = await takeSoundProbe(phone);
  assert.ok(back.loud > 0, `the music is back: ${JSON.stringify(back)}`);
});

await check('the pause button stops the level, with the settings on its card', async () => {
  await tapElement(phone, 'pause');
  await waitFor(phone, 'the pause card', (r) => r.panels.PausePanel === true);
  const sound = (await report(phone)).prefs.sound;
  await tapElement(phone, 'PauseSound');
  await waitFor(phone, 'the sound switch', (r) => r.prefs.sound === (sound === 0 ? 1 : 0));
  await tapElement(phone, 'PauseSound');
  await waitFor(phone, 'the sound switch back', (r) => r.prefs.sound === 1);
  await tapElement(phone, 'resume');
  await waitFor(phone, 'the level to go on', (r) => r.panels.PausePanel === false && r.gameState === 'Gaming');
});

// A second tab of the game, opened while the first plays level 1: it reads the save but must never
// write it, or the first tab's progress is lost when this one is hidden or closed.
const secondTabErrors = [];
const secondTab = await openPage(kPhone, secondTabErrors);

await check('a second tab plays without saving and says so once', async () => {
  await secondTab.goto(url);
  await waitStarted(secondTab);
  assert.equal(await secondTab.evaluate(() => Module.saveWriter), false);
  const notice = await secondTab.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
  assert.match(notice, /open in another tab/);
  assert.equal((await report(secondTab)).level.number, 1);
});

await check('drags that aim at each stone in turn win level 1, kept at once', async () => {
  await phone.bringToFront();
  // Hidden while the second tab opened in front (the browser may or may not say so in time),
  // the first tab may wait on its pause card.
  if ((await report(phone)).panels.PausePanel) {
    await tapElement(phone, 'resume');
    await waitFor(phone, 'the card to go', (r) => r.panels.PausePanel === false);
  }
  for (const [dx, dy] of kWinningDrags) {
    await waitFor(phone, 'the crowd to stand ready', (r) => r.crowdState === 'Prepare');
    await drag(phone, dx, dy);
    await waitGameTime(phone, 2.3);
  }
  const r = await waitFor(phone, 'the win', (r) => r.events.some((e) => e.name === 'Win'));
  assert.ok(!r.events.some((e) => e.name === 'Fail'), JSON.stringify(r.events));
  const shown = await waitFor(phone, 'the next-level panel', (r) => r.panels.NextLevelPanel === true);
  // Stored before the collect: the panel may be where the player leaves.
  assert.equal(shown.prefs.LevelNum, 2);
  assert.ok(shown.prefs.TotalMoney > 0);
  await phone.waitForFunction(() => Module.savesStored());
  if (shots) await pictureShares(phone, path.join(shots, 'phone-win.png'));
});

let payout = 0;
await check('the second tab, hidden and closed, leaves the first tab\'s save alone', async () => {
  payout = (await report(phone)).prefs.TotalMoney;
  await secondTab.bringToFront();
  await setHidden(secondTab, true);
  await secondTab.evaluate(() => window.dispatchEvent(new Event('pagehide')));
  await secondTab.close({ runBeforeUnload: true });
  assert.deepEqual(secondTabErrors.filter((e) => !/in use by another running copy/.test(e)), []);
});

let offline;
await check('closed on the level-complete panel, the game reopens offline on level 2 with the coins', async () => {
  await phone.close({ runBeforeUnload: true });
  await stopServer();
  offline = await openPage(kPhone);
  await offline.goto(url);
  await waitStarted(offline);
  assert.equal(await offline.evaluate(() => Module.saveWriter), true, 'the one tab left writes the save');
  const r = await report(offline);
  assert.equal(r.level.number, 2);
  assert.equal(r.coins, payout);
  assert.equal(r.panels.StartPanel, true);
  const shares = await pictureShares(offline, shots && path.join(shots, 'phone-offline-level2.png'));
  assert.ok(shares.water > 0.15, 'water');
  await startServer(port);
});

await check('a second visit transfers under 20 KB', async () => {
  const before = bytesSent();
  // A second tab beside the first, which still writes the save.
  const again = await openPage(kPhone, []);
  await again.goto(url);
  await waitStarted(again);
  const sent = bytesSent() - before;
  console.log(`  second visit: ${sent} bytes from the server`);
  assert.ok(sent < kSecondVisitBudget, `${sent} bytes`);
  await again.close();
});

// A new build on the server: the page names a new worker, whose cache replaces the old one whole.
await check('a new build replaces the kept one at the next visit, never mixed with it', async () => {
  const next = mkdtempSync(path.join(tmpdir(), 'stoneleap-next-build-'));
  cpSync(site, next, { recursive: true });
  const worker = readFileSync(path.join(next, 'sw.js'), 'utf8');
  const [, version] = worker.match(/var kVersion = "([^"]+)"/);
  writeFileSync(path.join(next, 'sw.js'), worker.replace(`"${version}"`, `"${version}-next"`));
  writeFileSync(path.join(next, 'index.html'),
                readFileSync(path.join(next, 'index.html'), 'utf8').replace('<body>', '<body data-build="next">'));
  await stopServer();
  await startServer(port, next);
  try {
    const visit = await openPage(kPhone, []);
    await visit.goto(url);
    await waitStarted(visit);
    // This visit still runs the kept build; the new one is fetched meanwhile and takes over.
    await visit.waitForFunction((v) => caches.keys().then((k) => k.length === 1 && k[0] === `stoneleap-${v}-next`),
                                { polling: 200 }, version);
    await visit.reload();
    await waitStarted(visit);
    assert.equal(await visit.evaluate(() => document.body.dataset.build), 'next');
    await visit.close();
  } finally {
    await stopServer();
    await startServer(port);
    rmSync(next, { recursive: true, force: true });
  }
});

await check('the first tab, hidden while the other was in front, waits on its pause card', async () => {
  await offline.bringToFront();
  await waitFor(offline, 'the pause card', (r) => r.panels.PausePanel === true);
  await tapElement(offline, 'resume');
  await waitFor(offline, 'the card to go', (r) => r.panels.PausePanel === false && r.panels.StartPanel === true);
});

const phoneAgain = offline;
await check('a drag off to the side drops the crowd in the water and loses', async () => {
  await tapElement(phoneAgain, 'start');
  await waitFor(phoneAgain, 'the game to start', (r) => r.gameState === 'Gaming' && r.crowdState === 'Prepare');
  await drag(phoneAgain, 250, 200);
  const r = await waitFor(phoneAgain, 'the loss', (r) => r.events.some((e) => e.name === 'Fail'));
  assert.ok(!r.events.some((e) => e.name === 'Win'), JSON.stringify(r.events));
});

await check('a desktop-sized window shows the portrait game in a centred column', async () => {
  // Beside the phone's tab, which writes the save: this one says it does not, and only that.
  const deskErrors = [];
  const desk = await openPage(kDesktop, deskErrors);
  await desk.goto(url);
  await waitStarted(desk);
  const box = await canvasBox(desk);
  assert.equal(box.height, 800);
  assert.equal(Math.round(box.width), 450);
  assert.equal(Math.round(box.left), (1280 - 450) / 2);
  const shares = await pictureShares(desk, shots && path.join(shots, 'desktop.png'));
  assert.ok(shares.water > 0.05, 'water');
  assert.deepEqual(deskErrors.filter((e) => !/in use by another running copy/.test(e)), []);
  await desk.close();
});

await check('a phone held sideways is asked to turn upright; a desktop window is not', async () => {
  const sideways = await browser.newPage();
  await sideways.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await sideways.goto(url);
  const shown = () => sideways.$eval('#turn', (t) => getComputedStyle(t).display !== 'none');
  assert.equal(await shown(), true);
  await sideways.setViewport(kDesktop);
  assert.equal(await shown(), false);
  await sideways.close();
});

await check('the console shows no error', async () => {
  assert.deepEqual(consoleErrors, []);
});

await check('without WebGL 2 the page says so and does not start', async () => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
    };
  });
  await page.goto(url);
  const text = await page.$eval('#message', (m) => (m.hidden ? '' : m.textContent));
  assert.match(text, /needs WebGL 2/);
  assert.equal(await page.evaluate(() => typeof window.Module), 'undefined');
  await page.close();
});

await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
