"""The page as an app: served from a subfolder of a site, as a host that keeps many games serves
it, its server stopped to take the network away, and what its offline worker has kept looked at
in the page.
"""

import os
import shutil
import tempfile

from .browser import WEB_BUILD, Browser, ClosingServer
from .page_fixture import PageFixture

# Where the site keeps the page, and another page of the site.
SUBFOLDER = "games/ailen/"
ELSEWHERE = "elsewhere.html"

# In the page: every cache of the site as {cache name: [the address of each request kept]}.
CACHES = """
const done = arguments[arguments.length - 1];
(async () => {
  const found = {};
  for (const name of await caches.keys()) {
    found[name] = (await (await caches.open(name)).keys()).map((request) => request.url);
  }
  return found;
})().then(done, (error) => done(`failed: ${error}`));
"""

# In the page: the offline worker's registration, as {registered, active, waiting, controlled}:
# whether there is one, the state of its active worker and of one waiting (null for none), and
# whether the worker serves this page.
WORKER = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then((registration) => done({
  registered: registration !== undefined, active: registration?.active?.state ?? null,
  waiting: registration?.waiting?.state ?? null,
  controlled: navigator.serviceWorker.controller !== null,
}), (error) => done(`failed: ${error}`));
"""

# In the page: {file: SHA-256} of each file named, as the page gets it now.
SERVED_DIGESTS = """
const done = arguments[arguments.length - 1];
Promise.all(arguments[0].map(async (file) => {
  const bytes = await (await fetch(file)).arrayBuffer();
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return [file, Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("")];
})).then((pairs) => done(Object.fromEntries(pairs)), (error) => done(`failed: ${error}`));
"""


class AppFixture(PageFixture):
    """A copy of `build` in SUBFOLDER of a site of the test's own, its server for the test alone
    (stop_server takes the network away), and a fresh browser that has opened the page."""

    build = WEB_BUILD

    @classmethod
    def setUpClass(cls):
        pass  # each test has a server of its own

    @classmethod
    def tearDownClass(cls):
        pass

    def setUp(self):
        site = tempfile.mkdtemp(prefix="ailen-site-")
        self.addCleanup(shutil.rmtree, site, ignore_errors=True)
        self.folder = os.path.join(site, SUBFOLDER)
        shutil.copytree(self.build, self.folder)
        self.change_build()
        # Another page of the site, outside the page's folder, as a visitor may go to next.
        with open(os.path.join(site, ELSEWHERE), "w") as page:
            page.write('<!DOCTYPE html><title>elsewhere</title><link rel="icon" href="data:,">')
        self.server = ClosingServer(site)
        self.addCleanup(self.server.stop)
        self.url = self.server.url + SUBFOLDER
        self.elsewhere = self.server.url + ELSEWHERE
        self.browser = Browser()
        self.addCleanup(self.browser.stop)
        self.addCleanup(self.assert_no_console_errors)
        if self.new_document_script:
            self.browser.run_on_new_documents(self.new_document_script)
        self.browser.open(self.url)

    def change_build(self):
        """Changes the copy in self.folder before it is served: nothing by default."""

    def open_page(self, address=None):
        """Opens the page (or a link to it) anew, as a visit does, from another document."""
        self.browser.driver.get("about:blank")
        self.browser.open(address or self.url)

    def leave_page(self):
        """Goes to another page of the site: no page of the offline worker stays open."""
        self.browser.driver.get(self.elsewhere)

    def run_script(self, script, *arguments):
        answer = self.browser.driver.execute_async_script(script, *arguments)
        self.assertFalse(isinstance(answer, str) and answer.startswith("failed:"), answer)
        return answer

    def caches(self):
        return self.run_script(CACHES)

    def worker(self):
        return self.run_script(WORKER)

    def served_digests(self, files):
        return self.run_script(SERVED_DIGESTS, sorted(files))

    def wait_until_kept(self):
        """Waits until the offline worker is active with its cache; the caches then."""
        self.assertTrue(self.browser.wait_until(
            lambda: self.worker()["active"] == "activated" and self.caches(), timeout=60),
            f"no active offline worker with a cache: {self.worker()}")
        return self.caches()

    def stop_server(self):
        """Takes the network away: the page's and its worker's requests now fail."""
        self.server.stop()
