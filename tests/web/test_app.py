"""The page as an app, served from a subfolder of a site: its manifest and icons, installable in
Chromium, kept by its offline worker so that after a first visit it starts and plays, and plays a
link, with the network gone, from its folder's address with or without the slash; files whose
names their addresses encode are kept and served; a new build replaces the old one whole on the
next visit with a network, never mixed with it; a site whose files are not its list's keeps
nothing, says so once and downloads nothing more at the next visit; a link's fragment is never
kept or sent; and without a worker the page plays as before.

Run after scripts/web, from tests/: python3 -m unittest -v web.test_app
"""

import base64
import hashlib
import json
import os
import tempfile
import unittest
import urllib.request
import zlib

from harness import REPO, page_offline
from harness.app_fixture import SERVED_DIGESTS, SUBFOLDER, AppFixture
from harness.pictures import read_rgba, prompt_shown


RECORDING = os.path.join(REPO, "tests", "replay", "game_over.recording")
# What the manifest says beyond its icons: the page's folder is its start and its scope, so that
# it installs from wherever it is served.
MANIFEST = {
    "name": "ailen", "short_name": "ailen", "id": "./", "start_url": "./", "scope": "./",
    "display": "standalone", "display_override": ["fullscreen"],
    "background_color": "#000000", "theme_color": "#000000",
}
# A maskable icon's safe zone: the central circle, 80% of its width across.
SAFE_ZONE = 0.8


# In the page: whether the offline worker's registration has nothing installing or waiting.
REGISTRATION_IDLE = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then(
  (registration) => done(registration !== undefined && !registration.installing
                         && !registration.waiting), (error) => done(`failed: ${error}`));
"""


def link_to(page, recording_path):
    """A link to the page at `page` that plays the recording, as the page makes it."""
    with open(recording_path, "rb") as recording:
        data = base64.urlsafe_b64encode(zlib.compress(recording.read())).rstrip(b"=").decode()
    return f"{page}#watch={data}"


def build_digests(folder):
    """{file: SHA-256} of every file of a build that the offline worker keeps."""
    digests = {}
    for name in os.listdir(folder):
        if name != page_offline.LIST:
            with open(os.path.join(folder, name), "rb") as file:
                digests[name] = hashlib.sha256(file.read()).hexdigest()
    return digests


def outside_safe_zone(width, height, rgba):
    """The pixels of an icon outside its safe zone that are not opaque black."""
    radius = width * SAFE_ZONE / 2
    found = []
    for y in range(height):
        for x in range(width):
            if (x + 0.5 - width / 2) ** 2 + (y + 0.5 - height / 2) ** 2 > radius ** 2:
                i = (y * width + x) * 4
                if rgba[i:i + 4] != b"\0\0\0\xff":
                    found.append((x, y))
    return found


class AppTest(AppFixture):
    def wait_for_watching(self):
        status = self.browser.element("status")
        self.assertTrue(self.browser.wait_until(lambda: status.text.startswith("Watching")),
                        f"said {status.text!r}")
        self.assertTrue(self.browser.wait_until(lambda: self.browser.driver.execute_script(
            "return ailenGame._web_frames_begun() > 0")), "the link did not play")

    def test_the_manifest_is_valid_and_its_icons_are_of_their_sizes(self):
        driver = self.browser.driver
        shown = driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(shown["url"], self.url + "manifest.webmanifest")
        self.assertEqual(shown["errors"], [])
        manifest = json.loads(shown["data"])
        self.assertEqual({key: manifest[key] for key in MANIFEST}, MANIFEST)
        purposes = set()
        for icon in manifest["icons"]:
            with self.subTest(icon["src"]):
                with tempfile.NamedTemporaryFile(suffix=".png") as file:
                    file.write(urllib.request.urlopen(self.url + icon["src"]).read())
                    file.flush()
                    width, height, rgba = read_rgba(file.name)
                self.assertEqual(icon["type"], "image/png")
                self.assertEqual(f"{width}x{height}", icon["sizes"])
                purpose = icon.get("purpose", "any")
                purposes.add((purpose, width))
                if purpose == "maskable":
                    self.assertEqual(outside_safe_zone(width, height, rgba), [])
        self.assertLessEqual({("any", 192), ("any", 512), ("maskable", 512)}, purposes)
        # The page's own icons are files of the page.
        for selector in ('link[rel="icon"]', 'link[rel="apple-touch-icon"]'):
            with self.subTest(selector):
                address = driver.execute_script(
                    "return document.querySelector(arguments[0]).href", selector)
                self.assertTrue(address.startswith(self.url))
                self.assertEqual(urllib.request.urlopen(address).status, 200)

    def test_installable_in_chromium(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.assertEqual(self.browser.driver.execute_cdp_cmd(
            "Page.getInstallabilityErrors", {})["installabilityErrors"], [])

    def test_after_a_first_visit_by_a_link_the_page_and_links_play_offline(self):
        link = link_to(self.url, RECORDING)
        # The first visit, by a shared game's link, plays it and keeps the page.
        self.open_page(link)
        self.wait_for_watching()
        kept = self.wait_until_kept()
        self.assertEqual(len(kept), 1, kept)
        [addresses] = kept.values()
        self.assertEqual(sorted(addresses),
                         sorted(self.url + name for name in build_digests(self.folder)))
        self.stop_server()
        # Really offline: nothing answers at the site's address, the worker's requests included.
        self.assertEqual(self.run_script(
            "const done = arguments[arguments.length - 1];"
            "fetch('nothing-here.txt').then(() => done('answered'), () => done('failed'));"),
            "failed")
        # The console reports the refused request, and only it.
        reported = []
        self.browser.wait_until(lambda: reported.extend(
            entry["message"] for entry in self.browser.console_errors()) or reported)
        self.assertEqual([(message.split()[0], message.split()[-1]) for message in reported],
                         [(self.url + "nothing-here.txt", "net::ERR_CONNECTION_REFUSED")])
        self.open_page(link)
        self.wait_for_watching()
        self.open_page()
        self.start_level()
        # The folder's address without its slash, as a visitor may type it.
        self.open_page(self.url.rstrip("/"))
        self.start_level()
        # The fragment was never sent, and is in no cache.
        self.assertEqual([line for line in self.server.requested if "watch" in line], [])
        for name, addresses in self.caches().items():
            with self.subTest(name):
                self.assertEqual([a for a in addresses if "#" in a or "watch" in a], [])


class UpdateTest(AppFixture):
    keep_file_times = False

    def test_a_new_build_replaces_the_old_one_whole_on_the_next_visit_with_a_network(self):
        [old_cache] = self.wait_until_kept()
        old = build_digests(self.folder)
        # A new build, whose ailen.wasm alone differs (a custom section added, which the game
        # ignores), and its list.
        wasm_path = os.path.join(self.folder, "ailen.wasm")
        times = os.stat(wasm_path)
        with open(wasm_path, "ab") as wasm:
            wasm.write(b"\0\x05\x04test")
        if self.keep_file_times:
            os.utime(wasm_path, ns=(times.st_atime_ns, times.st_mtime_ns))
        page_offline.write_list(self.folder)
        new = build_digests(self.folder)
        self.assertNotEqual(old["ailen.wasm"], new["ailen.wasm"])
        # The next visit is served the old build whole while the new one is kept beside it.
        self.open_page()
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.assertTrue(self.browser.wait_until(
            lambda: self.worker()["waiting"] == "installed", timeout=60), self.worker())
        self.assertTrue(self.worker()["controlled"])
        self.assertEqual(self.served_digests(old), old)
        caches = self.caches()
        self.assertEqual(len(caches), 2, caches)
        [new_cache] = set(caches) - {old_cache}
        # Once no page of the old build is open, the new one takes over and the old cache goes.
        self.leave_page()
        self.assertTrue(self.browser.wait_until(lambda: list(self.caches()) == [new_cache]),
                        self.caches())
        self.open_page()
        self.start_level()
        self.assertEqual(self.served_digests(new), new)
        if self.keep_file_times:
            self.assertIn(304, [status for line, status in self.server.answered
                                if "/ailen.wasm " in line], "the server never confirmed a copy")


class UpdateInTheSameSecondTest(UpdateTest):
    """The new ailen.wasm keeps the old one's time, as a file rewritten within the same second
    does: asked whether the browser's copy is current, the server says it is (304), and the
    worker must still keep the new build's file, never the copy from the HTTP cache."""

    keep_file_times = True


class OddNamesTest(AppFixture):
    # Names whose addresses encode them, each as a page would ask for it: "#" would begin a
    # fragment, "%" an encoding; a blank and a letter beyond ASCII the browser encodes itself.
    ASKED_AS = {"notes#1.txt": "notes%231.txt", "a b.txt": "a b.txt", "100%.txt": "100%25.txt",
                "é.txt": "é.txt"}

    def change_build(self):
        for name in self.ASKED_AS:
            with open(os.path.join(self.folder, name), "w") as file:
                file.write(f"the file named {name}\n")
        page_offline.write_list(self.folder)

    def test_files_whose_names_need_encoding_are_kept_and_served_offline(self):
        kept = self.wait_until_kept()
        [addresses] = kept.values()
        self.assertEqual(len(addresses), len(build_digests(self.folder)), addresses)
        self.stop_server()
        self.open_page()  # a page the worker serves
        digests = build_digests(self.folder)
        served = self.run_script(SERVED_DIGESTS, list(self.ASKED_AS.values()))
        self.assertEqual({name: served[asked] for name, asked in self.ASKED_AS.items()},
                         {name: digests[name] for name in self.ASKED_AS})


class ChangedSiteTest(AppFixture):
    def change_build(self):
        # The site changed between the worker's list and its files: a file not the listed one.
        with open(os.path.join(self.folder, "fit.js"), "a") as changed:
            changed.write("// changed\n")

    def warnings(self):
        return [entry["message"] for entry in self.browser.driver.get_log("browser")
                if entry["level"] == "WARNING" and "not kept for offline use" in entry["message"]]

    def test_a_build_whose_files_are_not_of_its_list_keeps_nothing_says_so_once_and_rests(self):
        self.start_level()
        said = []
        self.assertTrue(self.browser.wait_until(lambda: said.extend(self.warnings()) or said),
                        "the page did not say that it is not kept")
        self.assertIn("fit.js is not the file of the list", said[0])
        self.assertTrue(self.browser.wait_until(
            lambda: self.worker()["active"] == "activated"), self.worker())
        self.assertEqual(self.caches(), {})
        # The next visit checks the worker and its list, and downloads nothing more for it.
        visit = len(self.server.requested)
        self.open_page()
        self.start_level()
        self.assertTrue(self.browser.wait_until(lambda: any(
            page_offline.LIST in line for line in self.server.requested[visit:])))
        self.assertTrue(self.browser.wait_until(lambda: self.run_script(REGISTRATION_IDLE)),
                        self.worker())
        # The page's own request, if its HTTP cache did not answer; a worker installing asks
        # twice more, past that cache.
        fetched = [line.split()[1] for line in self.server.requested[visit:]]
        self.assertLessEqual(fetched.count("/" + SUBFOLDER + "fit.js"), 1, fetched)
        self.assertEqual(self.worker()["active"], "activated")
        said.extend(self.warnings())
        self.assertEqual(len(said), 1, said)
        self.assertEqual(self.caches(), {})


class UnkeptUpdateTest(AppFixture):
    def test_a_new_build_that_cannot_be_kept_leaves_the_kept_one_to_play_offline(self):
        [old_cache] = self.wait_until_kept()
        old = build_digests(self.folder)
        # A new build whose list names a fit.js the site does not serve.
        with open(os.path.join(self.folder, "ailen.wasm"), "ab") as wasm:
            wasm.write(b"\0\x05\x04test")
        page_offline.write_list(self.folder)
        with open(os.path.join(self.folder, "fit.js"), "a") as changed:
            changed.write("// changed\n")
        self.open_page()
        self.start_level()
        self.assertTrue(self.browser.wait_until(
            lambda: self.worker()["waiting"] == "installed", timeout=60), self.worker())
        # Once it takes over, the build kept before stays, and plays whole without a network.
        self.leave_page()
        self.open_page()
        self.assertTrue(self.browser.wait_until(
            lambda: self.worker()["active"] == "activated" and not self.worker()["waiting"]),
            self.worker())
        self.assertEqual(list(self.caches()), [old_cache])
        self.stop_server()
        self.open_page()
        self.start_level()
        self.assertEqual(self.served_digests(old), old)


class WithoutWorkerTest(AppFixture):
    """The page plays as before where the worker cannot be had."""

    # A browser without service workers: the navigator has no serviceWorker.
    new_document_script = "delete Navigator.prototype.serviceWorker;"

    def test_a_browser_without_workers_plays(self):
        self.start_level()
        self.assertEqual(self.caches(), {})


class WorkerMissingTest(AppFixture):
    # The registration's failure, which the browser reports on the console.
    expected_errors = ("A bad HTTP response code (404) was received when fetching the script",)

    def change_build(self):
        os.remove(os.path.join(self.folder, "offline_worker.js"))

    def test_a_failed_registration_leaves_the_page_playing(self):
        self.start_level()
        self.assertFalse(self.worker()["registered"])
        self.assertEqual(self.caches(), {})


if __name__ == "__main__":
    unittest.main()
