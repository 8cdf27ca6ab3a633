// The offline cache: the page, the game's script, its wasm and its packed data, all of one
// build under one cache name. A new build has a new name (made from its files' contents), so
// its worker installs beside the old one, fills its own cache, and removes the old cache when it
// takes over; until then a page keeps being served one consistent build.
'use strict';
const CACHE = '@CACHE_NAME@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // Revalidated, not refetched: the files the first visit just loaded come from the HTTP cache.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('urgecat-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address carries the game's options (?start-level=1): any of them is the one page.
  const navigation = request.mode === 'navigate';
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(navigation ? './' : request, { ignoreSearch: navigation }))
      .then((hit) => hit || fetch(request)));
});
