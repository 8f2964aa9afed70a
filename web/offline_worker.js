// The page's offline worker. It keeps every file of one build in a cache of its own, named for
// that build's contents, and answers the page's requests for them from there alone, so that no
// page gets files of two builds (an ailen.js with another build's ailen.wasm). A new build's
// worker fills its own cache while the old one serves; the browser lets it take over once no
// page of the old build is open (there is no skipWaiting), and it then deletes the old cache.

// self.offlineBuild, written by the build (tools/page_offline.py): {name, files}, the build's
// name, a hash over all its files, and each file the worker keeps with its SHA-256.
importScripts("offline_files.js");

const {name: build, files} = self.offlineBuild;
const scope = self.registration.scope;
// Each copy of the page on a site (each folder) has caches of its own.
const cachePrefix = `ailen ${scope} `;
const cacheName = cachePrefix + build;

const addressOf = (file) => new URL(file, scope).href;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// One file of this build, or null when the server's is another's. `cache` says how far the
// HTTP cache may serve it.
async function fetchChecked(file, cache) {
  const response = await fetch(addressOf(file), {cache});
  if (!response.ok || response.redirected) throw new Error(`${file}: ${response.status}`);
  return await sha256(await response.clone().arrayBuffer()) === files[file] ? response : null;
}

// One file from the server, checked to be this build's. The HTTP cache may answer once the
// server confirms its copy (the page has just loaded most files, so a first visit downloads
// them once); a copy that is still not this build's is fetched again past the cache.
async function download(file) {
  const response = await fetchChecked(file, "no-cache") ?? await fetchChecked(file, "reload");
  if (response === null) {
    throw new Error(`${file} is not the file of build ${build}: the site has changed`);
  }
  return response;
}

// All or nothing: a file that fails, or that is another build's because the site changed
// meanwhile, fails the install, and the browser tries again on a later visit.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(files);
    const responses = await Promise.all(names.map(download));
    const cache = await caches.open(cacheName);
    try {
      await Promise.all(names.map((file, i) => cache.put(addressOf(file), responses[i])));
    } catch (error) {
      await caches.delete(cacheName);
      throw error;
    }
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const old = (await caches.keys()).filter(
      (name) => name.startsWith(cachePrefix) && name !== cacheName);
    await Promise.all(old.map((name) => caches.delete(name)));
  })());
});

// The file of this build that `request` asks for, or null. The page itself is its folder's
// address or index.html, with any query; every other file is asked for by its exact address.
// The fragment (a shared game's link) is dropped: it is never a part of what is looked up.
function fileAsked(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  url.hash = "";
  if (request.mode === "navigate") {
    url.search = "";
    if (url.href === scope) return "index.html";
  }
  const file = url.href.startsWith(scope) ? url.href.slice(scope.length) : null;
  return file !== null && Object.hasOwn(files, file) ? file : null;
}

self.addEventListener("fetch", (event) => {
  const file = fileAsked(event.request);
  if (file === null) return;  // not a file of the page: the browser fetches it as ever
  // A file missing from the cache (removed by hand in the browser's tools) comes from the
  // network.
  event.respondWith(caches.match(addressOf(file), {cacheName})
    .then((response) => response ?? fetch(event.request)));
});
