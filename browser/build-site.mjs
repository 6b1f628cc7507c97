// Puts the page together from what the build made: every file but the page itself and its service
// worker gets its content's hash in its name, so a browser may keep it for good and a new build
// never meets an old file under the same name.
//   node browser/build-site.mjs GAME_DIR ICON_DIR SITE_DIR
// GAME_DIR holds the linker's stoneleap.js, .wasm and .data; ICON_DIR the icons of stoneleap-icons.
// SITE_DIR is emptied and filled with index.html, sw.js, files.json and the hashed files.
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [gameDir, iconDir, site] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!site) {
  console.error('usage: node browser/build-site.mjs GAME_DIR ICON_DIR SITE_DIR');
  process.exit(2);
}

// The page's colours: the loading screen's top (the browser's bar) and bottom (the splash screen).
const kThemeColour = '#2a7fb8';
const kBackgroundColour = '#123248';

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);
export const hashedName = (name, bytes) => {
  const dot = name.indexOf('.');
  return `${name.slice(0, dot)}.${hashOf(bytes)}${name.slice(dot)}`;
};

rmSync(site, { recursive: true, force: true });
mkdirSync(site, { recursive: true });
const placed = new Map();  // plain name -> { url, size }
function place(name, bytes) {
  const url = hashedName(name, bytes);
  writeFileSync(path.join(site, url), bytes);
  placed.set(name, { url, size: bytes.length });
  return url;
}

for (const name of ['stoneleap.wasm', 'stoneleap.data', 'stoneleap.js'])
  place(name, readFileSync(path.join(gameDir, name)));
const icons = readdirSync(iconDir).filter((n) => n.endsWith('.png')).sort();
for (const name of icons) place(name, readFileSync(path.join(iconDir, name)));
place('page.css', readFileSync(path.join(here, 'page.css')));

const manifest = {
  name: 'Stoneleap',
  short_name: 'Stoneleap',
  description: 'Lead a crowd across the water from stone to stone and beat the boss at the finish.',
  id: './',
  start_url: './',
  scope: './',
  display: 'standalone',
  orientation: 'portrait',
  theme_color: kThemeColour,
  background_color: kBackgroundColour,
  icons: [
    { src: placed.get('icon-192.png').url, sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: placed.get('icon-512.png').url, sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: placed.get('icon-maskable-512.png').url, sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
};
place('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

// What the page downloads with its progress bar: the game's three files by their plain names.
const files = {};
for (const name of ['stoneleap.wasm', 'stoneleap.data', 'stoneleap.js']) files[name] = placed.get(name);
place('files.json', Buffer.from(JSON.stringify(files) + '\n'));
// page.js learns where files.json went; the page learns where everything else went.
const pageScript = readFileSync(path.join(here, 'page.js'), 'utf8')
  .replace('"files.json"', JSON.stringify(placed.get('files.json').url));
place('page.js', Buffer.from(pageScript));

let html = readFileSync(path.join(here, 'index.html'), 'utf8');
for (const name of ['page.css', 'page.js', 'manifest.webmanifest', 'icon-192.png']) {
  if (!html.includes(`"${name}"`)) throw new Error(`index.html names no "${name}"`);
  html = html.replaceAll(`"${name}"`, JSON.stringify(placed.get(name).url));
}
writeFileSync(path.join(site, 'index.html'), html);

// The service worker names this build by the hash of all it caches, so any change makes a new
// worker and a new cache; the page itself is cached under "./".
const everything = [...placed.values()].map((f) => f.url).sort();
const version = hashOf(Buffer.from(html + everything.join('\n')));
const worker = readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace('"BUILD_VERSION"', JSON.stringify(version))
  .replace('["BUILD_FILES"]', JSON.stringify(['./', ...everything]));
writeFileSync(path.join(site, 'sw.js'), worker);
console.log(`build-site: ${site} (build ${version}, ${placed.size + 2} files)`);
