// Keeps every file of the page for offline play. The build writes in the
// list of files and a version that changes with any of them
// (app/web/make_service_worker.py). The small files are kept as the worker
// installs; the game and its resources as the page first downloads them
// through it, so a first visit downloads each file once. A new version
// downloads all of its files before it takes over, then drops the old ones.
'use strict';
var VERSION = '__DOTS_VERSION__';
var FILES = __DOTS_FILES__;
var CACHE = 'dots-' + VERSION;
var LARGE = ['dots.wasm', 'dots.data'];

function keyOf(url) {
  var path = new URL(url).pathname;
  var scope = new URL(self.registration.scope).pathname;
  if (!path.startsWith(scope)) return null;
  var name = path.slice(scope.length) || './';
  if (name === 'index.html') name = './';
  return FILES.indexOf(name) >= 0 ? name : null;
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    var update = names.some(function (name) { return name.startsWith('dots-') && name !== CACHE; });
    var now = update ? FILES : FILES.filter(function (name) { return LARGE.indexOf(name) < 0; });
    return caches.open(CACHE).then(function (cache) { return cache.addAll(now); });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.startsWith('dots-') && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var name = keyOf(event.request.url);
  if (name === null) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (kept) {
      if (kept) return kept;
      return fetch(event.request).then(function (response) {
        if (response.ok && response.status === 200) cache.put(name, response.clone());
        return response;
      });
    });
  }));
});
