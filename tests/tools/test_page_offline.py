"""tools/page_offline.py lists every file of a built page's folder for the offline worker, whatever
its name holds, and refuses a folder holding a name that no address can give."""
import hashlib
import os
import subprocess
import sys
import tempfile
import unittest

from harness import REPO, page_offline

TOOL = os.path.join(REPO, "tools", "page_offline.py")


def folder_of(names):
    """A folder holding a file of each name (bytes), its name as its contents."""
    folder = tempfile.mkdtemp(prefix="ailen-page-")
    for name in names:
        with open(os.path.join(os.fsencode(folder), name), "wb") as file:
            file.write(name)
    return folder


class PageOfflineTest(unittest.TestCase):
    def run_tool(self, names):
        folder = folder_of(names)
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        return folder, subprocess.run([sys.executable, TOOL, folder], capture_output=True,
                                      text=True)

    def test_every_name_in_utf_8_is_listed_with_its_digest(self):
        names = [b"index.html", b"notes#1.txt", b"a b.txt", b"100%.txt", "\u00e9.txt".encode()]
        folder, run = self.run_tool(names)
        self.assertEqual(run.returncode, 0, run.stderr)
        files = page_offline.digests(folder)
        self.assertEqual(files, {name.decode(): hashlib.sha256(name).hexdigest()
                                 for name in names})
        with open(os.path.join(folder, page_offline.LIST), encoding="utf-8") as listed:
            text = listed.read()
        self.assertIn(page_offline.build_name(files), text)

    def test_a_name_not_in_utf_8_is_refused_and_no_list_written(self):
        folder, run = self.run_tool([b"index.html", b"caf\xe9.txt"])
        self.assertEqual(run.returncode, 2)
        self.assertIn("b'caf\\xe9.txt' is not a name in UTF-8", run.stderr)
        self.assertFalse(os.path.exists(os.path.join(folder, page_offline.LIST)))


if __name__ == "__main__":
    unittest.main()
