"""The Windows packages that scripts/package writes into build/package/ (AILEN_PACKAGES names
another folder): the portable zip, the installer and SHA256SUMS.

The Windows programs run under Wine, in a fresh prefix of this test's own, on a private Xvfb
display: the zip's play-pace starter from a folder whose name has spaces and non-ASCII letters,
and the installer, silently, whose Start-menu shortcut then starts the game and whose
uninstaller then removes everything it wrote.

    cd tests && /usr/bin/python3 -m unittest -v windows.test_packages
"""

import hashlib
import os
import re
import shlex
import subprocess
import tempfile
import unittest
import zipfile

from harness import REPO
from harness.installed import launch_arguments, picture_names, project_version
from harness.pictures import prompt_shown
from harness.shell_link import read_shell_link
from harness.wine_prefix import WinePrefix, wait_until
from harness.x_server import XServer

PACKAGES = os.path.abspath(os.environ.get("AILEN_PACKAGES",
                                          os.path.join(REPO, "build", "package")))
VERSION = project_version()
ZIP = os.path.join(PACKAGES, f"ailen-{VERSION}-windows-x86_64.zip")
SETUP = os.path.join(PACKAGES, f"ailen-{VERSION}-setup.exe")
FOLDER = f"ailen-{VERSION}"
STARTER = "Play ailen.cmd"
PLAY_ARGUMENTS = launch_arguments()
# What the zip's folder and the install folder both hold.
GAME_FILES = {"ailen.exe", "ailen-replay.exe", "README.txt", "LICENSE.txt", *picture_names()}
# The DLLs that every Windows has: the programs must bring no compiler's run-time library.
# ole32: the sound's devices are found through COM (WASAPI).
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "opengl32.dll", "winmm.dll",
               "msvcrt.dll", "advapi32.dll", "shell32.dll", "ole32.dll"}

INSTALL_DIR = "C:\\Program Files\\ailen"
GAME = INSTALL_DIR + "\\ailen.exe"
UNINSTALLER = INSTALL_DIR + "\\uninstall.exe"
START_MENU_LINK = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\ailen.lnk"
DESKTOP_LINK = "C:\\users\\Public\\Desktop\\ailen.lnk"
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ailen"
# Generous: on a busy machine Wine can take many seconds to start a program.
WINE_TIMEOUT = 120

server = prefix = None


def on_drive_c(path):
    """A path on drive C: as WinePrefix.files() gives it."""
    return path.partition(":\\")[2].replace("\\", "/")


def setUpModule():
    global server, prefix
    for package in (ZIP, SETUP):
        if not os.path.isfile(package):
            raise AssertionError(f"no {package}: run scripts/package first")
    server = XServer()
    unittest.addModuleCleanup(server.stop)
    prefix = WinePrefix(server.env)
    unittest.addModuleCleanup(prefix.close)


class WineGameTest(unittest.TestCase):
    def wait_for_game(self):
        """Waits for the one game running in the prefix to show its first banner; returns its
        command line (argv) and its working folder."""
        window = server.wait_for_window("Untitled", timeout=WINE_TIMEOUT)
        self.assertTrue(wait_until(lambda: prompt_shown("Level 1")(server.screenshot(window)),
                                   WINE_TIMEOUT), "no banner and prompt")
        programs = prefix.running_programs("ailen.exe")
        self.assertEqual(len(programs), 1, programs)
        return programs[0]


class ZipTest(WineGameTest):
    @classmethod
    def setUpClass(cls):
        cls.archive = zipfile.ZipFile(ZIP)
        cls.addClassCleanup(cls.archive.close)

    def read(self, name):
        return self.archive.read(f"{FOLDER}/{name}")

    def test_holds_one_folder_with_the_game_and_its_starter(self):
        names = set(self.archive.namelist()) - {FOLDER + "/"}
        self.assertEqual(names, {f"{FOLDER}/{name}" for name in GAME_FILES | {STARTER}})

    def test_text_files_have_windows_line_endings(self):
        for name in ("README.txt", "LICENSE.txt", STARTER):
            with self.subTest(name):
                text = self.read(name)
                self.assertTrue(text.endswith(b"\r\n"), "the last line does not end in CRLF")
                bare = text.replace(b"\r\n", b"")
                self.assertNotIn(b"\n", bare, "a line ends in LF alone")
                self.assertNotIn(b"\r", bare, "a line ends in CR alone")
        with open(os.path.join(REPO, "LICENSE"), "rb") as licence:
            self.assertEqual(self.read("LICENSE.txt").replace(b"\r\n", b"\n"), licence.read())

    def test_readme_names_the_starter_and_the_play_pace(self):
        readme = self.read("README.txt").decode()
        self.assertIn(f'"{STARTER}"', readme)
        self.assertIn("ailen.exe " + " ".join(PLAY_ARGUMENTS), readme)

    def test_programs_need_only_dlls_every_windows_has(self):
        with tempfile.TemporaryDirectory() as folder:
            for program in ("ailen.exe", "ailen-replay.exe"):
                with self.subTest(program):
                    path = self.archive.extract(f"{FOLDER}/{program}", folder)
                    headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path],
                                             capture_output=True, text=True, check=True).stdout
                    dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
                    self.assertIn("kernel32.dll", dlls)
                    self.assertEqual({dll for dll in dlls
                                      if re.match(r"lib(stdc\+\+|gcc|winpthread)", dll)}, set())
                    self.assertLessEqual(dlls, SYSTEM_DLLS)

    def test_programs_carry_the_icon_version_and_manifest(self):
        """The game's icon (the desktop icons' own pictures), version 1.0.0 and a manifest that
        asks for per-monitor DPI awareness and UTF-8; the game is a windowed program, the replay
        tool a console one."""
        with open(os.path.join(REPO, "desktop", "icons", "ailen-256.png"), "rb") as icon:
            icon_picture = icon.read()
        with tempfile.TemporaryDirectory() as folder:
            for program, subsystem in (("ailen.exe", "Windows GUI"),
                                       ("ailen-replay.exe", "Windows CUI")):
                with self.subTest(program):
                    path = self.archive.extract(f"{FOLDER}/{program}", folder)
                    headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path],
                                             capture_output=True, text=True, check=True).stdout
                    self.assertIn(f"({subsystem})", headers)
                    with open(path, "rb") as exe:
                        data = exe.read()
                    self.assertIn(icon_picture, data)
                    for text in ("ProductName", "ailen", "ProductVersion", "1.0.0"):
                        self.assertIn(text.encode("utf-16-le"), data)
                    for setting in (b"PerMonitorV2", b">UTF-8</activeCodePage>",
                                    b"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"):
                        self.assertIn(setting, data)

    def test_starter_plays_at_the_play_pace_from_any_folder(self):
        # Spaces, non-ASCII letters and an ampersand, which cmd would take for a command
        # separator if the starter left its path unquoted.
        unpacked = "C:\\users\\Public\\Spiele für Ä & Ö"
        self.archive.extractall(prefix.unix_path(unpacked))
        self.addCleanup(prefix.end_programs)
        folder = f"{unpacked}\\{FOLDER}"
        # As a double-click does: the shell runs it with cmd.
        prefix.launch("start", "/unix", prefix.unix_path(f"{folder}\\{STARTER}"))
        argv, _ = self.wait_for_game()
        self.assertEqual(argv, [f"{folder}\\ailen.exe", *PLAY_ARGUMENTS])


class Sha256SumsTest(unittest.TestCase):
    def test_lists_every_package_with_its_checksum(self):
        with open(os.path.join(PACKAGES, "SHA256SUMS")) as sums:
            listed = dict(reversed(line.rstrip("\n").split("  ", 1)) for line in sums)
        packages = set(os.listdir(PACKAGES)) - {"SHA256SUMS"}
        self.assertEqual(set(listed), packages)
        for name in sorted(packages):
            with self.subTest(name), open(os.path.join(PACKAGES, name), "rb") as package:
                self.assertEqual(listed[name], hashlib.sha256(package.read()).hexdigest())


class InstallerTest(WineGameTest):
    def install(self, *options):
        """Installs silently; returns the paths on drive C: that the installer created."""
        before = prefix.files()
        prefix.wine(SETUP, "/S", *options, timeout=WINE_TIMEOUT)
        created = prefix.files() - before
        self.addCleanup(self.uninstall_quietly)
        return created

    def uninstall_quietly(self):
        if os.path.exists(prefix.unix_path(UNINSTALLER)):
            prefix.wine(UNINSTALLER, "/S", check=False)

    def assert_uninstalls_cleanly(self, created):
        prefix.wine(UNINSTALLER, "/S", timeout=WINE_TIMEOUT)
        # The uninstaller runs on from a copy of itself after its first process has ended, and
        # deletes its key after the folder: each is waited for.
        wait_until(lambda: not created & prefix.files(), WINE_TIMEOUT)
        self.assertEqual(created & prefix.files(), set(), "left behind by the uninstaller")
        wait_until(lambda: prefix.registry_values(UNINSTALL_KEY) is None, WINE_TIMEOUT)
        self.assertIsNone(prefix.registry_values(UNINSTALL_KEY), "the uninstall key is left")

    def assert_plays_at_the_play_pace(self, link):
        shortcut = read_shell_link(prefix.unix_path(link))
        self.assertEqual((shortcut.target, shortcut.arguments.split(), shortcut.working_dir),
                         (GAME, PLAY_ARGUMENTS, INSTALL_DIR))
        return shortcut

    def test_installs_silently_plays_from_the_start_menu_and_uninstalls_cleanly(self):
        created = self.install()

        installed = [f"{INSTALL_DIR}\\{name}" for name in GAME_FILES | {"uninstall.exe"}]
        self.assertEqual(created, {on_drive_c(path)
                                   for path in installed + [INSTALL_DIR, START_MENU_LINK]})
        with zipfile.ZipFile(ZIP) as archive:
            for name in GAME_FILES:
                with self.subTest(name), open(prefix.unix_path(f"{INSTALL_DIR}\\{name}"),
                                              "rb") as file:
                    self.assertEqual(file.read(), archive.read(f"{FOLDER}/{name}"))

        size = sum(os.path.getsize(prefix.unix_path(path)) for path in installed)
        values = prefix.registry_values(UNINSTALL_KEY)
        self.assertIsNotNone(values, "no uninstall key")
        estimated_size = values.pop("EstimatedSize", ("", ""))
        self.assertEqual(values, {
            "DisplayName": ("REG_SZ", "ailen"),
            "DisplayVersion": ("REG_SZ", VERSION),
            "Publisher": ("REG_SZ", "the ailen developers"),
            "DisplayIcon": ("REG_SZ", GAME + ",0"),
            "InstallLocation": ("REG_SZ", INSTALL_DIR),
            "UninstallString": ("REG_SZ", f'"{UNINSTALLER}"'),
            "QuietUninstallString": ("REG_SZ", f'"{UNINSTALLER}" /S'),
            "NoModify": ("REG_DWORD", "0x1"),
            "NoRepair": ("REG_DWORD", "0x1")})
        # In KiB, whole ones.
        self.assertEqual(estimated_size[0], "REG_DWORD")
        self.assertAlmostEqual(int(estimated_size[1], 16), size / 1024, delta=1)

        shortcut = self.assert_plays_at_the_play_pace(START_MENU_LINK)
        self.addCleanup(prefix.end_programs)
        # The shell starts what the shortcut says, where it says: what a click on it does.
        prefix.launch("start", "/unix", prefix.unix_path(START_MENU_LINK))
        argv, folder = self.wait_for_game()
        self.assertEqual(argv, [shortcut.target, *shlex.split(shortcut.arguments)])
        self.assertEqual(folder, prefix.unix_path(shortcut.working_dir))
        prefix.end_programs()

        self.assert_uninstalls_cleanly(created)

    def test_desktop_shortcut_only_when_asked_for_and_removed_with_the_rest(self):
        for options, desktop in (((), False), (("/DESKTOPSHORTCUT",), True)):
            with self.subTest(options=options):
                created = self.install(*options)
                self.assertEqual(os.path.exists(prefix.unix_path(DESKTOP_LINK)), desktop)
                if desktop:
                    self.assert_plays_at_the_play_pace(DESKTOP_LINK)
                self.assert_uninstalls_cleanly(created)


if __name__ == "__main__":
    unittest.main()
