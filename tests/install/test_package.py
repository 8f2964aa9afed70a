"""The Debian package: it installs, starts from its desktop entry's command, and is purged with
nothing left behind.

This test changes the machine it runs on, as root: it installs the package `ailen` with apt-get
and purges it again. It refuses to start while a package of that name is installed, and runs in
other work trees of the same machine wait for it. Run from tests/ with
AILEN_DEB=/path/to/ailen_*.deb python3 -m unittest -v install.test_package
"""

import fcntl
import os
import subprocess
import unittest

from harness.installed import DEBIAN_PATH, desktop_command, project_version, start_and_see_banner
from harness.x_server import XServer

PACKAGE = os.path.abspath(os.environ.get("AILEN_DEB", ""))
LOCK = "/run/lock/ailen-package-test.lock"
APT = ["apt-get", "-y", "-qq", "-o", "DPkg::Lock::Timeout=600"]


def installed_version():
    result = subprocess.run(["dpkg-query", "-W", "-f", "${Status} ${Version}", "ailen"],
                            capture_output=True, text=True)
    status, _, version = result.stdout.rpartition(" ")
    return version if status == "install ok installed" else None


def package_paths():
    """The absolute paths of everything the package holds, folders included."""
    listing = subprocess.run(["dpkg-deb", "--fsys-tarfile", PACKAGE], capture_output=True,
                             check=True).stdout
    names = subprocess.run(["tar", "-t"], input=listing, capture_output=True,
                           check=True).stdout.decode().split("\n")
    return {os.path.normpath("/" + name) for name in names if name.strip("./")}


def paths_named_ailen():
    """What the system holds with the game's name in it, wherever dpkg or a trigger put it."""
    found = set()
    for root in ("/usr", "/etc", "/var"):
        for top, folders, files in os.walk(root):
            if top in ("/var/tmp", "/var/log"):
                folders.clear()
                continue
            found.update(os.path.join(top, name) for name in folders + files
                         if "ailen" in name)
    return found


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(PACKAGE):
            raise AssertionError(f"no package at {PACKAGE!r}: run scripts/package first")
        cls.lock = open(LOCK, "w")
        cls.addClassCleanup(cls.lock.close)
        fcntl.flock(cls.lock, fcntl.LOCK_EX)
        if installed_version() is not None:
            raise AssertionError("the package ailen is installed already; this test would "
                                 "remove it: purge it first")
        cls.server = XServer()
        cls.addClassCleanup(cls.server.stop)

    def apt(self, *arguments):
        subprocess.run(APT + list(arguments), check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))

    def test_installs_starts_from_its_menu_entry_and_purges_cleanly(self):
        named_before = paths_named_ailen()
        shipped = package_paths()
        existing_before = {path for path in shipped if os.path.lexists(path)}

        self.apt("install", "--no-install-recommends", PACKAGE)
        self.addCleanup(lambda: installed_version() and self.apt("purge", "ailen"))
        self.assertEqual(installed_version(), project_version())
        self.assertEqual({path for path in shipped if not os.path.lexists(path)}, set())
        manual = subprocess.run(["man", "-w", "6", "ailen"], capture_output=True, text=True)
        self.assertEqual(manual.stdout, "/usr/share/man/man6/ailen.6.gz\n")

        command, *arguments = desktop_command("/")
        game = start_and_see_banner(self, self.server, command, arguments, DEBIAN_PATH)
        self.server.close_window(game.window)
        self.assertEqual(game.exit_status(timeout=10), 0)

        self.apt("purge", "ailen")
        self.assertIsNone(installed_version())
        self.assertEqual({path for path in shipped if os.path.lexists(path)}, existing_before,
                         "left behind after the purge")
        self.assertEqual(paths_named_ailen(), named_before, "left behind after the purge")


if __name__ == "__main__":
    unittest.main()
