// The page's service worker: keeps one build of the game for playing offline. A build's files are
// cached together under its version before the worker takes over, and served from that cache
// only, so a page never mixes the files of two builds. A new build (a new sw.js) caches its own
// set on the next visit, takes over, and the old set is deleted.
'use strict';
var kVersion = "BUILD_VERSION";
var kFiles = ["BUILD_FILES"];
var kCache = 'stoneleap-' + kVersion;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    // Fresh from the server, never from the browser's HTTP cache: the page is revalidated anyway
    // and the other names change with their content.
    return cache.addAll(kFiles.map(function (name) { return new Request(name, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('stoneleap-') === 0 && name !== kCache;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // Any page of the scope is the game's page.
  var key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(key, { ignoreSearch: request.mode === 'navigate' }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
