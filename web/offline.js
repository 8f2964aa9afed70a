// Registers the offline worker (offline_worker.js), which keeps the page's files so that after
// the first visit the page starts and plays without a network. Where there are no service
// workers (an address that is not secure, a browser without them) or the registration fails,
// the page works as it always did, from the network.
function register() {
  // Once registered, the browser checks for a new build at each visit. The worker's script and
  // the list it imports then always come past the HTTP cache, so that a new build is found on
  // the first visit that has a network.
  navigator.serviceWorker.register("offline_worker.js", {scope: "./", updateViaCache: "none"})
    .catch((error) => console.warn(`The offline worker is not registered or updated: ${error}`));
}

if ("serviceWorker" in navigator) {
  // What the worker tells the page: that it cannot keep the build, once, as it is installed.
  navigator.serviceWorker.addEventListener("message", ({data}) => console.warn(data));
  navigator.serviceWorker.startMessages();
  // Once the page has loaded: the worker's downloads never hold up the first game's.
  if (document.readyState === "complete") register();
  else addEventListener("load", register, {once: true});
}
