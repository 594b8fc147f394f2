// The service worker: keeps the files of the build in one cache named after the build, so the
// app starts offline after its first visit. The page puts the files it fetched there; the worker
// adds what is still missing of the files wanted at start as it installs (those of the first frame
// and of the game scene are kept as the one file each stage comes in; the others, such as the
// weapons' pictures in hand, are fetched when the app first asks for them), answers from the cache first, and keeps what it
// fetched. The remote configuration is asked of the network first, the
// kept copy serving when offline. A new build's worker replaces the old build's cache.
'use strict';

const BUILD = '@BUILD@';
const CACHE = 'gunsim-' + BUILD;
const REMOTE = /\/remote_config\.json$/;

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const list = await (await fetch('files.json', { cache: 'no-cache' })).json();
      const cache = await caches.open(CACHE);
      for (const url of ['./', 'files.json', ...list.shell, ...list.files.filter((f) => f[2] === 2).map((f) => f[0])]) {
        if (!(await cache.match(url))) await cache.add(url);
      }
      await self.skipWaiting();
    })()
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) if (name !== CACHE) await caches.delete(name);
      await self.clients.claim();
    })()
  );
});

async function fromNetwork(request, cache) {
  const response = await fetch(request);
  if (response.ok) await cache.put(request, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const navigation = request.mode === 'navigate';
      if (REMOTE.test(new URL(request.url).pathname)) {
        try {
          return await fromNetwork(request, cache);
        } catch (error) {
          const kept = await cache.match(request, { ignoreSearch: true });
          if (kept) return kept;
          throw error;
        }
      }
      const kept = await cache.match(navigation ? './' : request, { ignoreSearch: navigation });
      return kept || fromNetwork(request, cache);
    })()
  );
});
