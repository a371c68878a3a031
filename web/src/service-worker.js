// The page's service worker: it keeps the page, both programs and the
// examples, so that after one visit the page loads and runs offline. It asks
// the network first, so that a new version is taken as soon as it is there,
// and falls back to what it kept.

/** Every file of the page, put in by the build. */
const FILES = /** @type {string[]} */ (JSON.parse(process.env.ZAV_SITE_FILES ?? '[]'));
const CACHE = 'zav-page';
const scope = /** @type {ServiceWorkerGlobalScope} */ (/** @type {unknown} */ (self));

scope.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => scope.skipWaiting()));
});

scope.addEventListener('activate', (event) => {
  event.waitUntil(scope.clients.claim());
});

scope.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fromNetwork(request));
});

/** @param {Request} request */
async function fromNetwork(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    throw error;
  }
}
