// The page's offline worker. It keeps every file of one build in a cache of its own, named for
// that build's contents, and answers the page's requests for them from there alone, so that no
// page gets files of two builds (an ailen.js with another build's ailen.wasm). A new build's
// worker fills its own cache while the old one serves; the browser lets it take over once no
// page of the old build is open (there is no skipWaiting), and it then deletes the old cache. A
// build that cannot be kept deletes nothing: offline, the last build that was kept plays instead.

// self.offlineBuild, written by the build (tools/page_offline.py): {name, files}, the build's
// name, a hash over all its files, and each file the worker keeps with its SHA-256.
importScripts("offline_files.js");

const {name: build, files} = self.offlineBuild;
const scope = self.registration.scope;
// Each copy of the page on a site (each folder) has caches of its own.
const cachePrefix = `ailen ${scope} `;
const cacheName = cachePrefix + build;

// A file's one address, whatever its name holds (a "#", a blank, a "%"): the cache's key for it
// and what the worker asks the server for.
const addressOf = (file) => new URL(encodeURIComponent(file), scope).href;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// The site answers with a file that is not this build's: the build cannot be kept.
class NotThisBuild extends Error {}

// One file of this build, or null when the server's is another's. `cache` says how far the
// HTTP cache may serve it.
async function fetchChecked(file, cache) {
  const response = await fetch(addressOf(file), {cache});
  // A server's own failure may pass: the install is tried again on a later visit.
  if (response.status >= 500) throw new Error(`${file}: ${response.status}`);
  if (!response.ok || response.redirected) {
    throw new NotThisBuild(`${file} is answered with ${response.status}`);
  }
  return await sha256(await response.clone().arrayBuffer()) === files[file] ? response : null;
}

// One file from the server, checked to be this build's. The HTTP cache may answer once the
// server confirms its copy (the page has just loaded most files, so a first visit downloads
// them once); a copy that is still not this build's is fetched again past the cache.
async function download(file) {
  const response = await fetchChecked(file, "no-cache") ?? await fetchChecked(file, "reload");
  if (response === null) throw new NotThisBuild(`${file} is not the file of the list`);
  return response;
}

// Tells the pages open now, which say it on their consoles (offline.js).
async function tellPages(message) {
  for (const page of await self.clients.matchAll({includeUncontrolled: true, type: "window"})) {
    page.postMessage(message);
  }
}

// Asks for the page's folder by its address without the slash, which a plain server answers
// with a permanent redirect to the folder: the browser keeps that answer, so that the address
// leads to the kept page offline too (this worker never sees it: it is outside its scope).
function keepTheRedirectOfTheFolder() {
  const folder = new URL(scope);
  if (folder.pathname === "/") return Promise.resolve();
  folder.pathname = folder.pathname.slice(0, -1);
  return fetch(folder.href, {redirect: "manual"}).catch(() => {});
}

// All or nothing. A download that fails (the network gone) fails the install, and the browser
// tries again on a later visit. A site whose files are not those of its list (it changed
// meanwhile, or its list is wrong) keeps nothing: this worker is installed without a cache and
// serves only what the network gives, so that the browser, which installs a worker once, does
// not download every file again at each visit; the next build's list installs anew.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(files);
    let responses;
    try {
      responses = await Promise.all(names.map(download));
    } catch (error) {
      if (!(error instanceof NotThisBuild)) throw error;
      await tellPages(`The page is not kept for offline use: the site's files are not those ` +
        `of build ${build} (${error.message}).`);
      return;
    }
    await keepTheRedirectOfTheFolder();
    const cache = await caches.open(cacheName);
    try {
      await Promise.all(names.map((file, i) => cache.put(addressOf(file), responses[i])));
    } catch (error) {
      await caches.delete(cacheName);
      throw error;
    }
  })());
});

// The caches of this copy of the page other than this build's, oldest first.
async function otherBuilds() {
  return (await caches.keys()).filter(
    (name) => name.startsWith(cachePrefix) && name !== cacheName);
}

// Only a build that is kept takes the place of the ones before it.
self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    if (!await caches.has(cacheName)) return;
    await Promise.all((await otherBuilds()).map((name) => caches.delete(name)));
  })());
});

// The name of the file that ends an address in the scope, however it is encoded, or null.
function nameIn(address) {
  if (!address.startsWith(scope)) return null;
  try {
    return decodeURIComponent(address.slice(scope.length));
  } catch {
    return null;  // a "%" that encodes nothing
  }
}

// The file of this build that `request` asks for, or null. The page itself is its folder's
// address or index.html, with any query; every other file is asked for by its address. The
// fragment (a shared game's link) is dropped: it is never a part of what is looked up.
function fileAsked(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  url.hash = "";
  if (request.mode === "navigate") {
    url.search = "";
    if (url.href === scope) return "index.html";
  }
  const file = nameIn(url.href);
  return file !== null && Object.hasOwn(files, file) ? file : null;
}

// A file of this build from its cache, or else from the network (a build that was not kept, a
// file removed by hand in the browser's tools); without a network, the newest kept build's, so
// that offline every file comes from that one build.
async function answer(request, file) {
  const kept = await caches.match(addressOf(file), {cacheName});
  if (kept) return kept;
  try {
    return await fetch(request);
  } catch (error) {
    const older = (await otherBuilds()).pop();
    const response = older && await caches.match(addressOf(file), {cacheName: older});
    if (response) return response;
    throw error;
  }
}

self.addEventListener("fetch", (event) => {
  const file = fileAsked(event.request);
  if (file === null) return;  // not a file of the page: the browser fetches it as ever
  event.respondWith(answer(event.request, file));
});
