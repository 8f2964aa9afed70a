"""`cmake --install` into a scratch DESTDIR: the tree validates, keeps the pictures beside the
program, and the game started from it, from another folder, shows its banner and writes nothing.

Run from tests/ with AILEN_BUILD=/path/to/a/build/folder (one with the game built):
python3 -m unittest -v install.test_installed_tree
"""

import hashlib
import os
import shutil
import subprocess
import tempfile
import unittest

from harness import REPO
from harness.installed import (COMMANDS, DESKTOP_ENTRY, ICON_SIZES, APP_ID, desktop_command,
                               desktop_entry, picture_names, project_version,
                               start_and_see_banner, validation_problems)
from harness.pictures import read_rgba
from harness.x_server import XServer

BUILD = os.environ.get("AILEN_BUILD", os.path.join(REPO, "build", "optimised"))


def snapshot(folder):
    """Every path under `folder` with what it holds: a link's target, a file's digest."""
    state = {}
    for top, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(top, name)
            if os.path.islink(path):
                state[path] = "-> " + os.readlink(path)
            elif os.path.isfile(path):
                with open(path, "rb") as content:
                    state[path] = hashlib.sha256(content.read()).hexdigest()
            else:
                state[path] = "folder"
    return state


class InstalledTreeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.destdir = tempfile.mkdtemp(prefix="ailen-destdir-")
        cls.addClassCleanup(shutil.rmtree, cls.destdir)
        subprocess.run(["cmake", "--install", BUILD, "--prefix", "/usr"], check=True,
                       env=dict(os.environ, DESTDIR=cls.destdir), stdout=subprocess.DEVNULL)
        cls.usr = os.path.join(cls.destdir, "usr")
        cls.server = XServer()
        cls.addClassCleanup(cls.server.stop)

    def test_desktop_entry_metainfo_and_manual_pages_validate(self):
        self.assertEqual(validation_problems(self.destdir), [])

    def test_icons_at_each_size_named_by_the_desktop_entry(self):
        with open(os.path.join(self.destdir, DESKTOP_ENTRY)) as entry:
            self.assertIn(f"Icon={APP_ID}\n", entry.read())
        for size in ICON_SIZES:
            with self.subTest(size=size):
                icon = os.path.join(self.usr, "share", "icons", "hicolor", f"{size}x{size}",
                                    "apps", f"{APP_ID}.png")
                width, height, _ = read_rgba(icon)
                self.assertEqual((width, height), (size, size))

    def test_commands_lead_to_the_program_and_its_pictures_to_the_shared_data(self):
        program_folder = os.path.join(self.usr, "lib", "games", "ailen")
        for command in COMMANDS:
            with self.subTest(command=command):
                link = os.path.join(self.usr, "games", command)
                # Relative links: the tree works wherever it is unpacked.
                self.assertFalse(os.path.isabs(os.readlink(link)))
                self.assertEqual(os.path.realpath(link), os.path.join(program_folder, command))
        for picture in picture_names():
            with self.subTest(picture=picture):
                beside = os.path.join(program_folder, picture)
                self.assertFalse(os.path.isabs(os.readlink(beside)))
                shared = os.path.join(self.usr, "share", "games", "ailen", picture)
                self.assertEqual(os.path.realpath(beside), shared)
                self.assertTrue(os.path.isfile(shared))

    def test_game_from_the_installed_command_shows_its_banner_and_writes_nothing(self):
        before = snapshot(self.destdir)
        game = start_and_see_banner(self, self.server, os.path.join(self.usr, "games", "ailen"))
        self.assertEqual(os.listdir(game.elsewhere), [], "wrote into the folder it started in")
        self.server.close_window(game.window)
        self.assertEqual(game.exit_status(timeout=10), 0)
        self.assertEqual(snapshot(self.destdir), before, "changed its installed tree")

    def test_desktop_entry_command_found_on_the_path_shows_the_banner_in_its_window(self):
        command, *arguments = desktop_command(self.destdir)
        path = os.path.join(self.usr, "games") + ":/usr/bin:/bin"
        game = start_and_see_banner(self, self.server, command, arguments, path)
        # A dock ties the window to the entry by the window's class.
        window_class = desktop_entry(self.destdir).get("StartupWMClass")
        self.assertEqual(self.server.window_class(game.window), (window_class, window_class))

    def test_replay_tool_finds_the_pictures_from_another_folder(self):
        with tempfile.TemporaryDirectory() as elsewhere:
            result = subprocess.run(
                [os.path.join(self.usr, "games", "ailen-replay"), "--frames", "1", "--trace", "-"],
                cwd=elsewhere, capture_output=True, text=True, timeout=60)
            self.assertEqual(os.listdir(elsewhere), [])
        self.assertEqual(result.returncode, 0, result.stderr)
        events = [line for line in result.stdout.splitlines() if line.startswith("# ")]
        self.assertEqual(events, ["# level 1", "# end frames"])  # no "# error 258"

    def test_installed_commands_tell_the_projects_version(self):
        for command in COMMANDS:
            with self.subTest(command=command):
                result = subprocess.run([os.path.join(self.usr, "games", command), "--version"],
                                        capture_output=True, text=True, timeout=10)
                self.assertEqual((result.returncode, result.stdout),
                                 (0, f"{command} {project_version()}\n"))


if __name__ == "__main__":
    unittest.main()
