// The web edition in a real browser: Debian's Chromium, headless, software WebGL, driven over its
// DevTools protocol. It plays level 1 with touch drags the way a phone player would, and checks
// the outcome, the picture, the console, the kept progress, the download size and the page's
// message when WebGL 2 is missing.
//   node tests/web/browser.mjs SITE_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, readFileSync, mkdirSync, writeFileSync } from 'node:fs';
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

const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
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
async function openPage(viewport) {
  const page = await browser.newPage();
  page.setDefaultTimeout(90000);
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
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
  const sizes = JSON.parse(readFileSync(path.join(site, 'files.json'), 'utf8'));
  let total = 0;
  for (const name of ['index.html', 'page.js', 'page.css', 'files.json', ...Object.keys(sizes)]) {
    const response = await fetch(url + name, { headers: { 'Accept-Encoding': 'gzip' } });
    assert.equal(response.status, 200, name);
    total += Number(response.headers.get('content-length'));
  }
  console.log(`  download: ${(total / 1024).toFixed(0)} KB gzip`);
  assert.ok(total <= kBudget, `${total} bytes`);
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

await check('drags that aim at each stone in turn win level 1', async () => {
  for (const [dx, dy] of kWinningDrags) {
    await waitFor(phone, 'the crowd to stand ready', (r) => r.crowdState === 'Prepare');
    await drag(phone, dx, dy);
    await waitGameTime(phone, 2.3);
  }
  const r = await waitFor(phone, 'the win', (r) => r.events.some((e) => e.name === 'Win'));
  assert.ok(!r.events.some((e) => e.name === 'Fail'), JSON.stringify(r.events));
  await waitFor(phone, 'the next-level panel', (r) => r.panels.NextLevelPanel === true);
  if (shots) await pictureShares(phone, path.join(shots, 'phone-win.png'));
});

await check('the next level is kept across a reload', async () => {
  await tapElement(phone, 'next');
  await waitFor(phone, 'level 2 to be saved', (r) => r.prefs.LevelNum === 2);
  // The copy to lasting storage takes a moment after the save; a reload within it would lose it.
  await phone.waitForFunction(() => Module.savesStored());
  await phone.reload();
  await waitStarted(phone);
  const r = await report(phone);
  assert.equal(r.level.number, 2);
  assert.equal(r.prefs.LevelNum, 2);
  assert.ok(r.prefs.TotalMoney > 0, 'the coins of the win are kept too');
});

await check('a drag off to the side drops the crowd in the water and loses', async () => {
  await tapElement(phone, 'start');
  await waitFor(phone, 'the game to start', (r) => r.gameState === 'Gaming' && r.crowdState === 'Prepare');
  await drag(phone, 250, 200);
  const r = await waitFor(phone, 'the loss', (r) => r.events.some((e) => e.name === 'Fail'));
  assert.ok(!r.events.some((e) => e.name === 'Win'), JSON.stringify(r.events));
});

await check('a desktop-sized window shows the portrait game in a centred column', async () => {
  const desk = await openPage(kDesktop);
  await desk.goto(url);
  await waitStarted(desk);
  const box = await canvasBox(desk);
  assert.equal(box.height, 800);
  assert.equal(Math.round(box.width), 450);
  assert.equal(Math.round(box.left), (1280 - 450) / 2);
  const shares = await pictureShares(desk, shots && path.join(shots, 'desktop.png'));
  assert.ok(shares.water > 0.05, 'water');
  await desk.close();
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
