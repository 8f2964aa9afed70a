"""The page's release zip (scripts/package's ailen-VERSION-web.zip), as a site that hosts browser
games takes it: index.html at its root with every file of the page, sorted, each dated to the
last commit and readable by all, and the same bytes whenever the same files are packed;
unpacked into a subfolder of a site, it plays, installs and works offline after the first
visit.

Run after scripts/package, from tests/: python3 -m unittest -v web.test_package
(AILEN_WEB_ZIP names the zip; by default the one in build/package/.)
"""

import glob
import hashlib
import json
import os
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile

from harness import REPO, page_offline
from harness.app_fixture import AppFixture



def find_zip():
    if "AILEN_WEB_ZIP" in os.environ:
        return os.environ["AILEN_WEB_ZIP"]
    found = glob.glob(os.path.join(REPO, "build", "package", "ailen-*-web.zip"))
    if len(found) != 1:
        raise unittest.SkipTest(f"no single web zip in build/package: {found}")
    return found[0]


class WebZipTest(AppFixture):
    @classmethod
    def setUpClass(cls):
        cls.zip = find_zip()
        # The time every file of the zip is dated to, as a zip keeps it: in whole even seconds.
        commit = int(os.environ.get("SOURCE_DATE_EPOCH") or subprocess.run(
            ["git", "-C", REPO, "log", "-1", "--format=%ct"], capture_output=True, text=True,
            check=True).stdout)
        cls.dated = time.gmtime(commit - commit % 2)[:6]
        cls.build = tempfile.mkdtemp(prefix="ailen-web-zip-")
        with zipfile.ZipFile(cls.zip) as archive:
            archive.extractall(cls.build)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.build, ignore_errors=True)

    def test_index_html_at_the_root_with_every_file_of_the_build_it_lists(self):
        with zipfile.ZipFile(self.zip) as archive:
            entries = archive.infolist()
            text = archive.read(page_offline.LIST).decode()
        names = [entry.filename for entry in entries]
        self.assertIn("index.html", names)
        self.assertEqual(names, sorted(names))
        # One folder of files, all dated to the last commit and readable by all.
        self.assertEqual([name for name in names if "/" in name], [])
        self.assertEqual({entry.date_time for entry in entries}, {self.dated})
        self.assertEqual({entry.external_attr >> 16 for entry in entries}, {0o100644})
        # The worker's list names every other file with its contents: a whole build.
        listed = json.loads(text[text.index("{"):text.rindex("}") + 1])["files"]
        self.assertEqual(sorted(listed), sorted(set(names) - {page_offline.LIST}))
        for name, digest in listed.items():
            with self.subTest(name), open(os.path.join(self.build, name), "rb") as file:
                self.assertEqual(hashlib.sha256(file.read()).hexdigest(), digest)

    def test_the_same_files_packed_again_make_the_same_bytes(self):
        # The unpacked files, dated now and one of them readable by its owner alone, packed
        # twice: each time the zip that was packaged.
        folder = tempfile.mkdtemp(prefix="ailen-web-packed-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        files = os.path.join(folder, "files")
        shutil.copytree(self.build, files)
        os.chmod(os.path.join(files, "index.html"), 0o600)
        packed = []
        for name in ("first.zip", "second.zip"):
            path = os.path.join(folder, name)
            subprocess.run([os.path.join(REPO, "scripts", "web"), "--pack", files, path],
                           check=True, capture_output=True)
            with open(path, "rb") as made:
                packed.append(made.read())
        with open(self.zip, "rb") as made:
            self.assertEqual(packed, [made.read()] * 2)

    def test_served_from_a_subfolder_it_plays_installs_and_works_offline(self):
        self.start_level()
        self.assertEqual(self.browser.driver.execute_cdp_cmd(
            "Page.getInstallabilityErrors", {})["installabilityErrors"], [])
        self.wait_until_kept()
        self.stop_server()
        self.open_page()
        self.start_level()


if __name__ == "__main__":
    unittest.main()
