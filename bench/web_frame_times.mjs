// Frame times of the web edition in a real browser: Debian's Chromium, headless, with software
// WebGL (SwiftShader), at a phone's screen (390 x 844 CSS pixels at pixel ratio 3, drawn at 2), with
// a crowd of 1, 100 and 1000 on a benchmark level (bench/levels): 100 and 950 jump through an x10 and
// an x5 door from a starting crowd of 2 or 19 onto the finish, whose boss never falls, and the frames
// are timed once they have landed (some members fall short); the lone member stands on the first
// stone. Set DPR to another pixel ratio (3 draws at 2) and CROWDS to other sizes.
// A benchmark, not a test: it prints a table for docs/performance.md.
//   ./web --build-only && node bench/web_frame_times.mjs [SITE_DIR] [SECONDS]
import path from 'node:path';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const browserDir = path.resolve(here, '..', 'browser');
const { serve } = await import(path.join(browserDir, 'serve.mjs'));
const { default: puppeteer } = await import(
  path.join(browserDir, 'node_modules', 'puppeteer-core', 'lib', 'esm', 'puppeteer', 'puppeteer-core.js'));
const site = path.resolve(process.argv[2] || path.join(here, '..', 'build-web', 'site'));
const seconds = Number(process.argv[3] || 8);

const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(path.join(tmpdir(), 'stoneleap-bench-'));
const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
                                         args, protocolTimeout: 300000 });

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
console.log('| crowd | frames in ' + seconds + ' s | median frame | 95th percentile | worst |');
console.log('|---|---|---|---|---|');
for (const crowd of (process.env.CROWDS || '1,100,1000').split(',').map(Number)) {
  const page = await browser.newPage();
  page.on('console', (m) => { if (m.type() === 'error') console.error('page:', m.text()); });
  page.on('pageerror', (e) => console.error('page:', String(e)));
  page.on('error', (e) => console.error('page crashed:', String(e)));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: Number(process.env.DPR || 3), isMobile: true, hasTouch: true });
  const level = crowd === 1 ? 'grow-x1.json' : 'grow-x10.json';
  // The x10 and x5 doors make fifty of each starting member (a starting crowd is at most 19).
  const start = crowd === 1 ? 1 : Math.min(19, Math.max(1, Math.round(crowd / 50)));
  const files = {
    'levels.json': JSON.stringify({ levels: [level] }),
    [level]: readFileSync(path.join(here, 'levels', level), 'utf8'),
    'prefs.json': JSON.stringify({ initPeopleNum: start }),
  };
  await page.evaluateOnNewDocument((contents) => {
    window.stoneleapConfigure = (Module) => {
      Module.arguments = ['--prefs', '/bench/prefs.json', '--levels', '/bench', '--seed', '1'];
      Module.preRun = Module.preRun || [];
      Module.preRun.push(() => {
        Module.FS.mkdir('/bench');
        for (const [name, text] of Object.entries(contents)) Module.FS.writeFile('/bench/' + name, text);
      });
    };
  }, files);
  const count = crowd === 1 ? 1 : start * 50;
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: 120000 });
  // Tap to start: the starting crowd lines up on its stone.
  const at = await page.evaluate(() => JSON.parse(Module.ccall('stoneleapElementCentre', 'string', ['string'], ['start'])));
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, cssHeight: r.height, height: c.height, ratio: c.width / r.width };
  });
  await page.touchscreen.tap(box.left + at[0] / box.ratio, box.top + (box.height - at[1]) / box.ratio);
  const report = () => page.evaluate(() => JSON.parse(Module.ccall('stoneleapReport', 'string', [], [])));
  const waitFor = async (test) => {
    for (let r = await report(); !test(r); r = await report()) await new Promise((d) => setTimeout(d, 200));
  };
  await waitFor((r) => r.gameState === 'Gaming' && r.crowdState === 'Prepare');
  // A lone member stays on the first stone (on the finish the boss knocks it off); the others jump
  // with one drag from the marker (2 ahead of the crowd) to the finish 14 ahead: 12 / 0.016 pixels.
  if (crowd > 1) {
  const from = { x: box.left + box.width / 2, y: box.top + box.cssHeight * 0.58 };
  await page.touchscreen.touchStart(from.x, from.y);
  await new Promise((d) => setTimeout(d, 300));
  await page.touchscreen.touchMove(from.x, from.y - 750 / box.ratio);
  await new Promise((d) => setTimeout(d, 500));
  await page.touchscreen.touchEnd();
  }
  await waitFor((r) => r.crowd.active >= Math.min(count, 0.85 * count) && r.crowdState === 'Onland' ||
                       (count === 1 && r.crowd.active === 1));
  // Let the last members land, then time the browser's frames (the game runs in them).
  await new Promise((done) => setTimeout(done, 5000));
  const gaps = await page.evaluate((ms) => new Promise((done) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (t - times[0] < ms) requestAnimationFrame(tick);
      else done(times.slice(1).map((v, i) => v - times[i]));
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const listed = (await report()).crowd.active;
  const sorted = [...gaps].sort((a, b) => a - b);
  console.log(`| ${listed} | ${gaps.length} | ${quantile(sorted, 0.5).toFixed(1)} ms | ` +
              `${quantile(sorted, 0.95).toFixed(1)} ms | ${sorted[sorted.length - 1].toFixed(1)} ms |`);
  await page.close();
}
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
