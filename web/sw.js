// Keeps one bundle of the game for starts without the network. The files carry a hash
// of their content in their names and the page names exactly its own, so a cached page
// always finds the program it was built with. A new bundle is a new worker (its version
// changes with any file): it caches the whole new set, then drops the old one.
const VERSION = /*SKARVEL_VERSION*/'';
const FILES = /*SKARVEL_CACHED_FILES*/[];
const CACHE = 'skarvel-' + VERSION;

self.addEventListener('install', (event) => {
  // The hashed files are what the page just fetched: the browser's cache has them.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('skarvel-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the network while there is one (a new bundle shows at once), else
    // this bundle's own.
    event.respondWith(fetch(request).catch(() => caches.open(CACHE)
      .then((cache) => cache.match('./', { ignoreSearch: true }))
      .then((page) => page || Response.error())));
    return;
  }
  const path = new URL(request.url).pathname.split('/').pop();
  if (!FILES.includes(path)) return;  // the ads configuration and the remote values: the network's only
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request)).then((kept) => kept || fetch(request)));
});
