// The determinism promise across editions: the headless game built for node gives the same report
// and the same save file, byte for byte, as the desktop build, for a few seeds and an input script.
//   node tests/web/same-reports.mjs NATIVE_STONELEAP NODE_STONELEAP_JS LEVELS_DIR [AUTOPLAY_SECONDS]
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { cpus, tmpdir } from 'node:os';
import path from 'node:path';

const [native, nodeBuild, levels] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const autoplaySeconds = process.argv[5] ?? '300';
const scratch = mkdtempSync(path.join(tmpdir(), 'stoneleap-same-'));
const script = path.join(scratch, 'level1.txt');
// Level 1 won with finger drags, then the next level started and lost by a drag to the side.
writeFileSync(script, [
  '0.5 tap start',
  '1.5 press 270 400', '+0.1 move 270 712', '+0.2 release 270 712',
  '4 press 270 400', '+0.1 move 364 712', '+0.2 release 364 712',
  '6.5 press 270 400', '+0.1 move 114 712', '+0.2 release 114 712',
  '9 press 270 400', '+0.1 move 332 806', '+0.2 release 332 806',
  '14 tap next', '15 tap start',
  '16 press 270 400', '+0.1 move 520 600', '+0.2 release 520 600',
  '',
].join('\n'));

const runs = [
  { name: `built-in player, seed 1, ${autoplaySeconds} s`, args: ['--autoplay', '--seed', '1', '--seconds', autoplaySeconds] },
  { name: `built-in player, seed 2, ${autoplaySeconds} s`, args: ['--autoplay', '--seed', '2', '--seconds', autoplaySeconds] },
  { name: `built-in player, seed 3, ${autoplaySeconds} s`, args: ['--autoplay', '--seed', '3', '--seconds', autoplaySeconds] },
  { name: 'input script, seed 4', args: ['--script', script, '--seed', '4', '--seconds', '25'] },
];

const run = promisify(execFile);
// The runs are independent processes: a few at a time (STONELEAP_JOBS, else up to four), as five
// minutes of play under node take a minute or two each.
let slots = Math.max(1, Number(process.env.STONELEAP_JOBS) || Math.min(4, cpus().length));
const waiting = [];
async function limited(task) {
  while (slots === 0) await new Promise((resume) => waiting.push(resume));
  slots--;
  try {
    return await task();
  } finally {
    slots++;
    waiting.shift()?.();
  }
}

function play(edition, game, index) {
  return limited(async () => {
    const prefs = path.join(scratch, `${edition}-${index}.json`);
    const command = edition === 'native' ? native : process.execPath;
    // The toolchain's node loader reads the .wasm beside it by path, which node's own fetch refuses.
    const prefix = edition === 'native' ? [] : ['--no-experimental-fetch', nodeBuild];
    const { stdout } = await run(command, [...prefix, '--headless', '--levels', levels, '--prefs', prefs,
                                           '--report', '-', ...game.args], { maxBuffer: 64 << 20 });
    return { report: stdout, save: readFileSync(prefs, 'utf8') };
  });
}

const results = await Promise.all(runs.map(async (game, index) => {
  try {
    const [want, got] = await Promise.all([play('native', game, index), play('node', game, index)]);
    assert.equal(got.report, want.report, 'report');
    assert.equal(got.save, want.save, 'save file');
    const r = JSON.parse(want.report);
    return `ok ${game.name}: level ${r.level.number}, ${r.events.length} events, ${r.frames} frames`;
  } catch (error) {
    return `FAILED ${game.name}: ${error.message.split('\n').slice(0, 12).join('\n')}`;
  }
}));
results.forEach((line) => console.log(line));
const failed = results.filter((line) => line.startsWith('FAILED')).length;
rmSync(scratch, { recursive: true, force: true });
console.log(`${runs.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
