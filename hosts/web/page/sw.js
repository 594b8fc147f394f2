// The service worker: keeps the files of the build in one cache named after the build, so the
// app starts offline after its first visit. It keeps only the build's own files, those its list
// (files.json, written with the build) names: the page, the module, the fonts and icons, and
// every asset with its size; what is kept never passes MAX_BYTES. The page puts the files it
// fetched there; the worker adds what is still missing of the files wanted at start as it
// installs (those of the first frame are kept as the one file they come in; the others, such as
// the weapons' pictures in hand, are kept when the app first reads them), answers listed files
// from the cache first, and keeps what it fetched of them. The remote configuration is asked of
// the network first, the kept copy serving when offline. The app's own page is answered from
// the cache for a navigation to it, and nothing else is. Anything not listed goes to the
// network, untouched and not kept.
//
// A new build's worker installs beside the running one and waits: the page says that a new
// version is ready and, at a safe moment, asks it to take over (the message "activate"); the
// old build's cache goes once the new worker is active, when no page uses the old files.
'use strict';

const BUILD = '@BUILD@';
const CACHE = 'gunsim-' + BUILD;
const REMOTE = 'remote_config.json';
// The most the cache keeps: the build's files and more than the weapons' files of a few builds.
const MAX_BYTES = 48 * 1024 * 1024;
const SCOPE = new URL(self.registration.scope);

// The build's files, by path below the scope, with their sizes (0 where the list gives none).
let listing = null;
function listed() {
  if (!listing) {
    listing = (async () => {
      const cache = await caches.open(CACHE);
      const response = (await cache.match('files.json')) || (await fetch('files.json', { cache: 'no-cache' }));
      const list = await response.clone().json();
      if (!(await cache.match('files.json'))) await cache.put('files.json', response);
      const sizes = new Map(list.shell.map((path) => [path, 0]));
      for (const [path, size] of list.files) sizes.set(path, size);
      sizes.set('files.json', 0);
      return sizes;
    })().catch((error) => {
      listing = null;
      throw error;
    });
  }
  return listing;
}

// The path of `url` below the scope ('' for the page itself), or null when outside it.
function pathOf(url) {
  const address = new URL(url);
  if (address.origin !== SCOPE.origin || !address.pathname.startsWith(SCOPE.pathname)) return null;
  return address.pathname.substring(SCOPE.pathname.length);
}

// The bytes the cache holds now, by the list's sizes.
async function keptBytes(cache, sizes) {
  let total = 0;
  for (const request of await cache.keys()) total += sizes.get(pathOf(request.url)) || 0;
  return total;
}

async function keep(cache, path, response) {
  const sizes = await listed();
  if (!sizes.has(path) || !response.ok) return;
  if ((await keptBytes(cache, sizes)) + (sizes.get(path) || 0) > MAX_BYTES) return;
  await cache.put(path, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      listing = null;
      const list = await (await fetch('files.json', { cache: 'no-cache' })).json();
      const cache = await caches.open(CACHE);
      for (const path of ['./', 'files.json', ...list.shell, ...list.files.filter((f) => f[2] === 2).map((f) => f[0])]) {
        if (!(await cache.match(path))) await cache.add(path);
      }
      // The first worker of this origin starts at once; a newer one waits for the page.
      if (!self.registration.active) await self.skipWaiting();
    })()
  );
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'activate') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) if (name.startsWith('gunsim-') && name !== CACHE) await caches.delete(name);
      await self.clients.claim();
    })()
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const path = request.method === 'GET' ? pathOf(request.url) : null;
  if (path === null) return;
  const page = request.mode === 'navigate';
  if (page && path !== '' && path !== 'index.html') return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      if (path === REMOTE) {
        try {
          const response = await fetch(request);
          if (response.ok) await keep(cache, path, response.clone());
          return response;
        } catch (error) {
          const kept = await cache.match(path);
          if (kept) return kept;
          throw error;
        }
      }
      const sizes = await listed().catch(() => null);
      const key = page ? './' : path;
      if (!page && !(sizes && sizes.has(path))) return fetch(request);
      const kept = await cache.match(key);
      if (kept) return kept;
      const response = await fetch(request);
      if (!page) await keep(cache, path, response.clone());
      return response;
    })()
  );
});
