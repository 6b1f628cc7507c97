// Serves the built page (build-web/site) over HTTP, compressed with gzip when the browser takes it.
// Files with a content hash in their names (browser/build-site.mjs) may be kept by the browser for
// a year; the page, its service worker and anything else are revalidated on every load, by a
// strong ETag (the hash of the bytes sent), so an unchanged file costs a "304 Not Modified".
//   node browser/serve.mjs [--root DIR] [--host ADDR] [--port N]
// The host is 127.0.0.1 unless told otherwise (a phone on the same network needs the machine's
// address); port 0 picks a free one. Prints "serving http://HOST:PORT/" once it listens.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { createHash } from 'node:crypto';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// "name.0123456789abcdef.ext", as build-site.mjs names the files whose names change with them.
const kHashedName = /\.[0-9a-f]{16}\.[a-z]+$/;

const etagOf = (bytes) => `"${createHash('sha256').update(bytes).digest('base64url').slice(0, 27)}"`;

// True when an If-None-Match header names this ETag (or is "*").
function matches(header, etag) {
  if (!header) return false;
  return header.split(',').some((tag) => {
    const t = tag.trim();
    return t === '*' || t === etag;
  });
}

export function parseArguments(argv) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const options = { root: path.resolve(here, '..', 'build-web', 'site'), host: '127.0.0.1', port: 8080 };
  for (let i = 0; i < argv.length; i++) {
    const value = argv[i + 1];
    if (argv[i] === '--root' && value) options.root = path.resolve(value);
    else if (argv[i] === '--host' && value) options.host = value;
    else if (argv[i] === '--port' && value && /^\d+$/.test(value) && Number(value) < 65536) options.port = Number(value);
    else throw new Error(`serve: unknown or incomplete option '${argv[i]}'`);
    i++;
  }
  return options;
}

// Starts the server; resolves to it once it listens (server.address().port is the port).
export function serve({ root, host, port }) {
  const bodies = new Map();  // path + encoding -> { mtime, size, body, etag }
  const server = createServer(async (request, response) => {
    try {
      if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.writeHead(405, { Allow: 'GET, HEAD' }).end();
        return;
      }
      let name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
      if (name.endsWith('/')) name += 'index.html';
      const file = path.join(root, path.normalize(name));
      if (file !== root && !file.startsWith(root + path.sep)) {
        response.writeHead(403).end();
        return;
      }
      const info = await stat(file).catch(() => null);
      if (!info || !info.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': kHashedName.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        'Vary': 'Accept-Encoding',
      };
      const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '') && path.extname(file) !== '.png';
      const key = (gzip ? 'gzip:' : 'identity:') + file;
      let entry = bodies.get(key);
      if (!entry || entry.mtime !== info.mtimeMs || entry.size !== info.size) {
        const bytes = await readFile(file);
        const body = gzip ? gzipSync(bytes, { level: 9 }) : bytes;
        // Each encoding is its own representation, with its own strong tag.
        entry = { mtime: info.mtimeMs, size: info.size, body, etag: etagOf(body) };
        bodies.set(key, entry);
      }
      headers['ETag'] = entry.etag;
      if (matches(request.headers['if-none-match'], entry.etag)) {
        response.writeHead(304, headers).end();
        return;
      }
      const body = entry.body;
      if (gzip) headers['Content-Encoding'] = 'gzip';
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      response.writeHead(500, { 'Content-Type': 'text/plain' }).end(String(error));
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    console.error(error.message);
    process.exit(2);
  }
  serve(options).then((server) => {
    const { port } = server.address();
    const shown = options.host.includes(':') ? `[${options.host}]` : options.host;
    console.log(`serving http://${shown}:${port}/ (Ctrl-C stops)`);
  }, (error) => {
    console.error(`serve: cannot listen on ${options.host}:${options.port}: ${error.message}`);
    process.exit(1);
  });
}
