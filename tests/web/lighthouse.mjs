// Lighthouse's audit of the built page, as a phone sees it (its mobile settings: a mid-range phone,
// a slow 4G line, 4x CPU slow-down), in Debian's Chromium, headless, with software WebGL. Checks
// the scores against the floors below and writes them to OUT_JSON.
//   node tests/web/lighthouse.mjs SITE_DIR [OUT_JSON]
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const browserDir = path.resolve(here, '..', '..', 'browser');
const { serve } = await import(path.join(browserDir, 'serve.mjs'));
const { default: lighthouse } = await import(path.join(browserDir, 'node_modules', 'lighthouse', 'core', 'index.js'));
const chromeLauncher = await import(path.join(browserDir, 'node_modules', 'chrome-launcher', 'dist', 'index.js'));

const site = path.resolve(process.argv[2] || path.join(here, '..', '..', 'build-web', 'site'));
const out = process.argv[3] ? path.resolve(process.argv[3]) : null;

// The floors, as shares of 1. Performance is reported, not held to a floor: under software WebGL
// every frame of the game is a long task, so the score follows the machine's load (0.43 to 0.68
// on this one) more than the page (docs/performance.md says what a frame costs and why).
export const kFloors = { pwa: 1, accessibility: 0.95, 'best-practices': 1, seo: 0.95 };

const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(path.join(tmpdir(), 'stoneleap-lighthouse-'));
const flags = ['--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const chrome = await chromeLauncher.launch({
  chromePath: process.env.STONELEAP_CHROMIUM || '/usr/bin/chromium', chromeFlags: flags, userDataDir: profile,
});

let failed = false;
try {
  const result = await lighthouse(url, { port: chrome.port, logLevel: 'error', output: 'json' }, {
    extends: 'lighthouse:default',
    settings: { onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo', 'pwa'] },
  });
  const { categories, audits } = result.lhr;
  const scores = Object.fromEntries(Object.entries(categories).map(([id, c]) => [id, c.score]));
  const figures = {
    lighthouse: result.lhr.lighthouseVersion,
    scores,
    largestContentfulPaintMs: Math.round(audits['largest-contentful-paint'].numericValue),
    totalBlockingTimeMs: Math.round(audits['total-blocking-time'].numericValue),
    maxPotentialFidMs: Math.round(audits['max-potential-fid'].numericValue),
    // The PWA checks Lighthouse can make by itself; the manual ones have no score.
    pwaChecks: Object.fromEntries(categories.pwa.auditRefs
      .filter((ref) => audits[ref.id].scoreDisplayMode !== 'manual')
      .map((ref) => [ref.id, audits[ref.id].score])),
    failing: Object.values(audits).filter((a) => a.score !== null && a.score < 1 &&
                                           a.scoreDisplayMode === 'binary').map((a) => a.id),
  };
  console.log(JSON.stringify(figures, null, 2));
  console.log(`performance ${scores.performance} (reported only)`);
  if (out) writeFileSync(out, JSON.stringify(figures, null, 2) + '\n');
  for (const [id, floor] of Object.entries(kFloors)) {
    try {
      assert.ok(scores[id] >= floor, `${id}: ${scores[id]} is under ${floor}`);
      console.log(`ok ${id} ${scores[id]} (at least ${floor})`);
    } catch (error) {
      failed = true;
      console.log(`FAILED ${error.message}`);
    }
  }
  for (const [id, score] of Object.entries(figures.pwaChecks)) {
    if (score !== 1) {
      failed = true;
      console.log(`FAILED PWA check ${id}: ${score}`);
    }
  }
} finally {
  await chrome.kill();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
