"""The page's Content-Security-Policy: the page declares it before anything it governs, it refuses
what the page never does (inline scripts and styles, strings run as code, other sites, frames,
workers made in the page, a base address, forms), and a game, its manifest and offline worker, a
download, a copied link, a file, a link and a refused link meet no refusal.

Every document the browser opens collects the policy's violations from its start.

Run after scripts/web, from tests/: python3 -m unittest -v web.test_policy
"""

import os
import shutil
import tempfile
import unittest

from selenium.webdriver.common.by import By

from harness import REPO
from harness.page_fixture import PageFixture, ship_at
from harness.pictures import prompt_shown

# Run in every document before the page's own scripts.
COLLECT_VIOLATIONS = """
window.policyViolations = [];
document.addEventListener("securitypolicyviolation", (event) => {
  policyViolations.push(`${event.effectiveDirective} ${event.blockedURI}`);
});
"""


class PolicyFixture(PageFixture):
    new_document_script = COLLECT_VIOLATIONS

    def violations(self):
        return self.browser.driver.execute_script("return window.policyViolations")

    def open_in_new_document(self, address):
        self.browser.driver.get("about:blank")
        self.browser.open(address)

    def wait_for_status(self, start):
        status = self.browser.element("status")
        self.assertTrue(self.browser.wait_until(lambda: status.text.startswith(start)),
                        f"said {status.text!r}")


class NoViolationTest(PolicyFixture):
    controls = "typed"

    def test_a_game_its_manifest_worker_download_and_link_a_file_and_links_meet_no_violation(self):
        folder = tempfile.mkdtemp(prefix="ailen-web-policy-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.browser.save_downloads_in(folder)
        self.browser.allow_clipboard(self.server.url)
        # The game: its module and WebAssembly, the pictures, keys taken and pictures drawn.
        self.start_level()
        self.press(*"xxxxx")
        self.wait_for(ship_at(200, 225), "the ship did not reach (200, 225)")
        # Download recording saves through a blob: address; Copy link writes the clipboard.
        self.browser.element("download").click()
        self.assertTrue(self.browser.wait_until(
            lambda: any(name.endswith(".txt") for name in os.listdir(folder))), "no download")
        self.browser.element("copy-link").click()
        self.wait_for_status("The link to this game is copied.")
        link = self.browser.element("link").get_attribute("value")
        # A file, opened while the game plays.
        self.browser.driver.find_element(By.ID, "recording-file").send_keys(
            os.path.join(REPO, "tests", "replay", "game_over.recording"))
        self.wait_for_status("Watching")
        # The manifest, which the browser reads when asked, and the offline worker.
        self.assertEqual(self.browser.driver.execute_cdp_cmd("Page.getAppManifest", {})["errors"],
                         [])
        self.assertTrue(self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(() => done(true), () => done(false));"))
        violations = {"a game, its manifest, worker, download and link, and a file":
                      self.violations()}
        # The game's link, and a link the page refuses, each in a new document.
        self.open_in_new_document(link)
        self.wait_for_status("Watching")
        self.assertTrue(self.browser.wait_until(lambda: self.browser.driver.execute_script(
            "return ailenGame._web_frames_begun() > 0")), "the link did not play")
        violations["the game's link"] = self.violations()
        self.open_in_new_document(self.server.url + "#watch=!")
        self.wait_for_status("This link cannot be played")
        violations["a refused link"] = self.violations()
        self.assertEqual(violations, {name: [] for name in violations})


class PolicyTest(PolicyFixture):
    # The browser's console reports each refusal the probes provoke.
    expected_errors = ("Content Security Policy",)

    def test_the_policy_comes_before_all_it_governs(self):
        self.assertEqual(self.browser.driver.execute_script("""
            const head = [...document.head.children];
            const policies = head.filter((element) =>
              element.getAttribute("http-equiv")?.toLowerCase() === "content-security-policy");
            const governed = [...document.querySelectorAll("script, link, style")];
            return [policies.length, governed.every((element) =>
              policies[0].compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING)];
            """), [1, True])

    def test_what_the_page_never_does_is_refused(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        other_site = self.server.url.replace("127.0.0.1", "localhost") + "ailen.png"
        # Each row: what is tried, the directive that refuses it, and the script that tries it
        # (`address` is a picture on another site).
        cases = [
            ("an inline script", "script-src-elem",
             "const script = document.createElement('script');"
             "script.textContent = 'window.probeRan = true'; document.head.append(script);"),
            # From a task of the page's own: the browser lets what its tools run use eval.
            ("a string run as code", "script-src",
             "setTimeout(() => { try { eval('window.probeRan = true'); } catch {} });"),
            ("a style element", "style-src-elem",
             "const style = document.createElement('style');"
             "style.textContent = 'body { color: red; }'; document.head.append(style);"),
            ("a style attribute", "style-src-attr",
             "document.body.setAttribute('style', 'color: red');"),
            ("a picture from another site", "img-src",
             "const picture = new Image(); picture.src = address;"
             "document.body.append(picture);"),
            ("a fetch from another site", "connect-src", "fetch(address).catch(() => {});"),
            ("a font from another site", "font-src",
             "new FontFace('probe', `url(${address})`).load().catch(() => {});"),
            ("a frame", "frame-src",
             "const frame = document.createElement('iframe'); frame.src = address;"
             "document.body.append(frame);"),
            ("a worker made in the page", "worker-src",
             "try { new Worker(URL.createObjectURL(new Blob(['']))); } catch {}"),
            ("a base address", "base-uri",
             "const base = document.createElement('base'); base.href = address;"
             "document.head.append(base);"),
            ("a form sent", "form-action",
             "const form = document.createElement('form'); form.action = address;"
             "document.body.append(form); form.requestSubmit();"),
        ]
        for name, directive, script in cases:
            with self.subTest(name):
                self.browser.driver.execute_script(
                    "policyViolations.length = 0; window.probeRan = undefined;"
                    "const address = arguments[0];" + script, other_site)
                refused = lambda: [found for found in self.violations()
                                   if found.split()[0] == directive]
                self.assertTrue(self.browser.wait_until(refused),
                                f"not refused by {directive}: {self.violations()}")
                self.assertIsNone(self.browser.driver.execute_script("return window.probeRan"))


if __name__ == "__main__":
    unittest.main()
