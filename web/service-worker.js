// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps this build's files, so that the game plays offline after its first visit and opens at
// once on later ones. A new build comes with a new cache and clears the old ones.
const cacheName = "moonpetal-@VERSION@";
const files = @FILES@;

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
