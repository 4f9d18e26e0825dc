// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps this build's files, so that the game plays offline after its first visit and opens at
// once on later ones. A new build comes with a new cache and clears the old ones.
const cacheName = "moonpetal-@VERSION@";
// Of the two programs, the one the page loads: with WebAssembly SIMD where the browser has it.
const simd = WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
                                                  10, 8, 1, 6, 0, 65, 0, 253, 15, 11]));
const unused = simd ? /^moonpetal\.(js|wasm)$/ : /^moonpetal-simd\.(js|wasm)$/;
const built = @FILES@;
const files = built.some((name) => name.startsWith("moonpetal-simd.")) ? built.filter((name) => !unused.test(name)) : built;

// The page registers the worker once it has every file, so each is asked for again only to be
// checked: the server answers 304 and the browser's own copy is kept. Checking, rather than
// taking the browser's copy as it is, keeps an older build's files out of this build's cache.
self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, {cache: "no-cache"}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("moonpetal-") && n !== cacheName)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The game's own files from the cache, the address's query aside; anything else from the network.
// A language's package is kept once it has been fetched: only the languages played are stored.
const languagePackage = /\/locale-[^/]+\.(js|data)$/;
self.addEventListener("fetch", (event) => {
  const address = new URL(event.request.url);
  if (event.request.method !== "GET" || address.origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((hit) => {
      if (hit) return hit;
      return fetch(event.request).then((answer) => {
        if (answer.ok && languagePackage.test(address.pathname)) cache.put(address.pathname, answer.clone());
        return answer;
      });
    })));
});
