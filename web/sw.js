// The offline cache: the page, the game's script, its wasm and its packed data, all of one
// build under one cache name. A new build has a new name (made from its files' contents), so
// its worker installs beside the old one, fills its own cache, and removes the old cache when it
// takes over; until then a page keeps being served one consistent build.
'use strict';
const CACHE = '@CACHE_NAME@';
// Every file of the build, with the SHA-256 of its contents.
const FILES = @FILES@;
// Where a first visit's page leaves its own downloads of the big files (page.js).
const STAGING = 'urgecat-staging';

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// The body of `response` when it is this build's file, else null.
async function verified(response, sum) {
  const body = await response.arrayBuffer();
  return hex(await crypto.subtle.digest('SHA-256', body)) === sum ? body : null;
}

// A copy this browser holds already: the page's download on a first visit, or an earlier
// build's copy of a file this build did not change.
async function held(url, sum) {
  const names = [STAGING, ...(await others())];
  for (const name of names) {
    if (!(await caches.has(name))) continue;
    const hit = await (await caches.open(name)).match(url);
    const body = hit && (await verified(hit, sum));
    if (body) return { body, type: hit.headers.get('Content-Type') };
  }
  return null;
}

// From the server, revalidated (a file the page has just loaded costs no second download when
// the HTTP cache still holds it). A file that changed since this worker was built fails the
// install: a cache is never a mix of two builds.
async function downloaded(url, sum) {
  const response = await fetch(url, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
  const body = await verified(response, sum);
  if (!body) throw new Error(`${url} is not the file of this build`);
  return { body, type: response.headers.get('Content-Type') };
}

async function fill() {
  const cache = await caches.open(CACHE);
  await Promise.all(Object.entries(FILES).map(async ([url, sum]) => {
    if (await cache.match(url)) return;  // an interrupted install's file, verified when it was put
    const file = (await held(url, sum)) || (await downloaded(url, sum));
    await cache.put(url, new Response(file.body, { headers: file.type ? { 'Content-Type': file.type } : {} }));
  }));
  await caches.delete(STAGING);
}

// Caches of other builds: none on a first install.
const others = async () => (await caches.keys()).filter((n) => n.startsWith('urgecat-') && n !== CACHE && n !== STAGING);

// A first install takes over at once (the page has its files already). A new build waits
// until a page of the old one has all of its files and says so, or until no page uses the old
// build: a page that is still loading keeps getting the build it started with.
self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(others).then((old) => (old.length ? null : self.skipWaiting())));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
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
