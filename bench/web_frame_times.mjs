// Frame times of the web edition in a real browser: Debian's Chromium, headless, with software
// WebGL (SwiftShader), at a phone's screen (390 x 844 CSS pixels at pixel ratio 3, drawn at 2), for
// a starting crowd of 1, 100 and 1000 on level 1's first stone (the saved initial-crowd upgrade).
// A benchmark, not a test: it prints a table for docs/performance.md.
//   ./web --build-only && node bench/web_frame_times.mjs [SITE_DIR] [SECONDS]
import path from 'node:path';
import { mkdtempSync, rmSync } from 'node:fs';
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
for (const crowd of [1, 100, 1000]) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument((count) => {
    window.stoneleapConfigure = (Module) => {
      Module.arguments = ['--prefs', '/bench-prefs.json', '--levels', '/levels', '--seed', '1'];
      Module.preRun = Module.preRun || [];
      Module.preRun.push(() => Module.FS.writeFile('/bench-prefs.json', JSON.stringify({ initPeopleNum: count })));
    };
  }, crowd);
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: 120000 });
  // Let the crowd settle on its stone, then time the browser's frames (the game runs in them).
  await new Promise((done) => setTimeout(done, 3000));
  const gaps = await page.evaluate((ms) => new Promise((done) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (t - times[0] < ms) requestAnimationFrame(tick);
      else done(times.slice(1).map((v, i) => v - times[i]));
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const listed = await page.evaluate(() => JSON.parse(Module.ccall('stoneleapReport', 'string', [], [])).crowd.listed);
  const sorted = [...gaps].sort((a, b) => a - b);
  console.log(`| ${listed} | ${gaps.length} | ${quantile(sorted, 0.5).toFixed(1)} ms | ` +
              `${quantile(sorted, 0.95).toFixed(1)} ms | ${sorted[sorted.length - 1].toFixed(1)} ms |`);
  await page.close();
}
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
