// Keeps every file of the app after the first visit, so that it starts and every screen opens
// without a network. The list of files comes with the build (files.txt); a new build gets a new cache.
const CACHE = 'sprout-files';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const list = await fetch('files.txt', {cache: 'no-store'});
    const files = (await list.text()).split('\n').filter((name) => name);
    const cache = await caches.open(CACHE);
    await cache.addAll(['./', 'files.txt', ...files]);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// The network first, so that a new build shows at once; the cache when there is no network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(event.request);
      if (response.ok) cache.put(event.request, response.clone());
      return response;
    } catch (offline) {
      const kept = await cache.match(event.request, {ignoreSearch: true});
      if (kept) return kept;
      throw offline;
    }
  })());
});
