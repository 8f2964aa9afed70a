"""The Windows game under Wine, checked as the Linux game is in its window: the same pictures,
keys, pace, close requests, dialog, recordings, traces and command line, and the same refused
starts, plus what only Windows has (the message box, a program folder named beyond ASCII, the
console).

Run from tests/ with AILEN=/path/to/linux/ailen AILEN_REPLAY=/path/to/linux/ailen-replay
AILEN_WINDOWS=/path/to/build/windows python3 -m unittest -v windows.test_window

Every game gets a seed; waits are for what the window shows, never sleeps alone.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import REPO
from harness.game import Game
from harness.notes_on_failure import NotesOnFailure
from harness.pace import TraceRows, assert_plays_at
from harness.pictures import argb_of, prompt_shown, window_icons
from harness.refused_start import RefusedStartCases, WindowsNameCases
from harness.wine_game import (GAME, REPLAY, WINDOWS, WINE_TIMEOUT, WINEPREFIX, WineGame,
                               WineSession, windows_path)
from harness.wine_prefix import files_on_drive_c

# The Linux game of the optimised build unless AILEN names another; the Linux window tests'
# helpers, imported below, read it too.
LINUX_GAME = os.path.abspath(
    os.environ.get("AILEN", os.path.join(REPO, "build", "optimised", "app", "ailen")))
os.environ["AILEN"] = LINUX_GAME
from harness.game_fixture import (SEED, SLOW, USAGE, heads_up_line_shown,  # noqa: E402
                                  notice_shown, notice_text, ship_at)
LINUX_REPLAY = os.environ.get("AILEN_REPLAY",
                              os.path.join(os.path.dirname(LINUX_GAME), "ailen-replay"))
session = None


def setUpModule():
    global session
    session = WineSession()


def tearDownModule():
    session.stop()


class WineFixture(NotesOnFailure):
    def setUp(self):
        self.server = session.server

    def start(self, *arguments, **how):
        if "--seed" not in arguments:
            arguments = (*arguments, "--seed", SEED)
        self.note(f"a Windows game was started with: {' '.join(arguments)}")
        game = WineGame(session, arguments, **how)
        self.addCleanup(game.stop)
        return game

    def assert_shows(self, game, test, what, timeout=WINE_TIMEOUT):
        picture = game.wait_for_screen(test, timeout)
        self.assertTrue(test(picture), f"the window did not show {what}")
        return picture

    def assert_ends_with_status_zero(self, game):
        self.assertEqual(game.exit_status(timeout=WINE_TIMEOUT), 0)

    def folder(self, prefix):
        folder = tempfile.mkdtemp(prefix=prefix)
        self.addCleanup(shutil.rmtree, folder, True)
        return folder

    def game_copy(self, folder, leave_out=None, corrupt=None):
        """The Windows game with its pictures copied into `folder`: one left out, or one
        replaced by bytes that are no PNG."""
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(WINDOWS):
            if name != leave_out:
                shutil.copy(os.path.join(WINDOWS, name), folder)
        if corrupt:
            with open(os.path.join(folder, corrupt), "wb") as damaged:
                damaged.write(b"\x89PNG\r\n\x1a\n but not a picture")
        return os.path.join(folder, "ailen.exe")


class WindowTest(WineFixture):
    def test_the_banner_is_pixel_for_pixel_the_linux_games(self):
        linux = Game(self.server, LINUX_GAME, ("--seed", SEED))
        self.addCleanup(linux.stop)
        banner = linux.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
        self.assertTrue(prompt_shown("Level 1")(banner), "the Linux game showed no banner")
        linux.stop()
        game = self.start()
        # The prompt's cursor blinks: the same picture comes within a blink or two.
        self.assert_shows(game, lambda p: p.rgb == banner.rgb, "the Linux game's banner")
        self.assertEqual(self.server.window_title(game.frame), "Untitled")
        self.assertEqual(self.server.window_size(game.window), (499, 415))

    def test_twenty_presses_of_x_move_the_ship_to_200_300(self):
        # Seed 37 at 60 frames a second keeps the alien far from the ship for a minute. In the
        # steady cycle and in the one that repaints for each picture (WGL's swap control).
        for cycle in ((), ("--low-latency",)):
            with self.subTest(cycle=cycle):
                game = self.start("--fps", SLOW, *cycle)
                game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
                session.press(game.window, "Return", *["x"] * 20)
                self.assert_shows(game, ship_at(200, 300), "the ship at (200, 300)")
                game.stop()

    def test_pause_holds_the_game_and_the_next_key_is_consumed(self):
        game = self.start()
        game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
        session.press(game.window, "Return", *["x"] * 10)
        self.assert_shows(game, ship_at(200, 250), "the ship at (200, 250)")
        session.press(game.window, "Pause")
        held = False
        deadline = time.monotonic() + WINE_TIMEOUT
        previous = self.server.screenshot(game.window, deadline)
        while not held and time.monotonic() < deadline:
            time.sleep(0.25)
            picture = self.server.screenshot(game.window, deadline)
            held, previous = picture.rgb == previous.rgb, picture
        self.assertTrue(held, "the game did not hold")
        session.press(game.window, "d", "w")
        self.assert_shows(game, ship_at(200, 245), "the ship moved by w alone")

    def test_alt_enter_cycles_full_screen_and_back(self):
        game = self.start()
        game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
        session.press(game.window, "alt+Return")
        # The window loses its frame, then covers the screen.
        width, height = 1280, 1024
        self.wait_for_size(game, (width, height))
        origin = ((width - 499) // 2, (height - 415) // 2)
        self.assert_shows(game, lambda p: p.text_at(1, 1, "Level 1", origin=origin),
                          "the banner in the middle")
        # The whole-number scale (2 here), then fit and stretched: the banner's first cell grows.
        scale = 2
        origin = ((width - 499 * scale) // 2, (height - 415 * scale) // 2)
        session.press(game.window, "alt+Return")
        self.assert_shows(game, lambda p: p.text_at(1, 1, "L", origin=origin, scale=scale),
                          "the banner at twice the size")
        session.press(game.window, *["alt+Return"] * 3)
        self.wait_for_size(game, (499, 415))
        self.assert_shows(game, prompt_shown("Level 1"), "the banner back in the window")

    def test_a_chosen_scale_opens_the_window_that_many_times_and_alt_enter_returns_to_it(self):
        game = self.start("--scale", "2")
        self.wait_for_size(game, (998, 830))
        self.assert_shows(game, prompt_shown("Level 1", scale=2), "the banner at twice the size")
        session.press(game.window, "alt+Return")
        self.wait_for_size(game, (1280, 1024))
        session.press(game.window, *["alt+Return"] * 4)
        self.wait_for_size(game, (998, 830))

    def test_auto_scale_keeps_the_window_within_80_percent_of_the_work_area(self):
        # Wine's 1280 x 1024 desktop: 2 x 415 = 830 would pass 80 % of 1024.
        game = self.start("--scale=auto")
        self.wait_for_size(game, (499, 415))
        self.assert_shows(game, prompt_shown("Level 1"), "the banner one to one")

    def test_the_window_shows_the_programs_own_icon(self):
        # Wine hands the icons a window is given to X11 as _NET_WM_ICON on its frame.
        game = self.start()
        game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
        icons = window_icons(self.server.cardinals(game.frame, "_NET_WM_ICON") or [])
        for size in [(16, 16), (32, 32)]:
            with self.subTest(size=size):
                expected = dict([argb_of(os.path.join(REPO, "desktop", "icons",
                                                      f"ailen-{size[0]}.png"))])
                self.assertTrue(icons.get(size) == expected[size],
                                f"no icon of {size} with the pixels of the game's")

    def wait_for_size(self, game, size):
        deadline = time.monotonic() + WINE_TIMEOUT
        while self.server.window_size(game.window) != size and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(self.server.window_size(game.window), size)

    def test_the_pace_keys_change_the_pace_and_say_so(self):
        game = self.start("--fps", SLOW)
        game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
        session.press(game.window, "Return", "ctrl+F12")
        self.assert_shows(game, notice_shown(notice_text(100)), notice_text(100))
        session.press(game.window, "ctrl+F11", "ctrl+F11")
        self.assert_shows(game, notice_shown(notice_text(30)), notice_text(30))

    def test_close_requests_end_the_program_with_status_zero(self):
        cases = [
            ("close button at the prompt", False, lambda game: self.server.close_window(game.frame)),
            ("close button during play", True, lambda game: self.server.close_window(game.frame)),
            ("Ctrl+Break at the prompt", False,
             lambda game: session.press(game.window, "ctrl+Break")),
            ("Ctrl+Break during play", True,
             lambda game: session.press(game.window, "ctrl+Break")),
        ]
        for what, during_play, close in cases:
            with self.subTest(what):
                game = self.start("--fps", SLOW) if during_play else self.start()
                game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
                if during_play:
                    session.press(game.window, "Return")
                    self.assert_shows(game, heads_up_line_shown, "the heads-up line")
                close(game)
                self.assert_ends_with_status_zero(game)
                game.stop()


class SoundTest(WineFixture):
    """--sound on Windows: with whatever device Wine offers (none, where it has no sound server)
    and through SDL's disk driver, the game plays on and a close ends it with status 0; the disk
    driver's file holds the level's start."""

    def test_the_game_plays_on_with_sound_on_any_device(self):
        folder = self.folder("ailen-wine-sound-")
        raw = os.path.join(folder, "sound.raw")
        for driver in ("", "disk"):
            with self.subTest(driver=driver or "Wine's own"):
                errors_path = os.path.join(folder, f"errors_{driver}.txt")
                with open(errors_path, "w") as errors:
                    game = self.start_with_environment(
                        {"SDL_AUDIODRIVER": driver, "SDL_DISKAUDIOFILE": windows_path(raw)},
                        "--sound", "--fps", SLOW, stderr=errors)
                    game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
                    session.press(game.window, "Return", "s")
                    self.assert_shows(game, heads_up_line_shown, "the heads-up line")
                    self.server.close_window(game.frame)
                    self.assert_ends_with_status_zero(game)
                # Wine's own ALSA driver writes its lines from the Unix side of the process,
                # which no Windows program can redirect; on Windows there is no ALSA.
                with open(errors_path) as errors:
                    lines = [line for line in errors.read().splitlines()
                             if not line.startswith("ALSA lib ")]
                # At most one line, and only where SDL found no device it could open.
                self.assertTrue(lines == [] or (len(lines) == 1 and
                                                lines[0].startswith("ailen: no sound: ")), lines)
                if driver == "disk":
                    self.assertEqual(lines, [])
                    with open(raw, "rb") as written:
                        self.assertTrue(any(written.read()), "nothing sounded")

    def start_with_environment(self, variables, *arguments, **how):
        """Wine hands the game the environment it is started with."""
        saved = session.env
        session.env = dict(saved, **{k: v for k, v in variables.items() if v})
        try:
            return self.start(*arguments, **how)
        finally:
            session.env = saved
            session.server.env = saved


class MessageBoxTest(WineFixture):
    """A picture that cannot be loaded raises the run-time error when the game draws it, shown in
    the system's message box: Yes goes on (and the next draw asks again), No ends the program
    with status 0. In Wine's message box Return presses Yes and n presses No.

    Wine draws the box's text and buttons inside one X window: dialog_controls.c, built here
    with MinGW-w64, reads them back through Wine's user32, with the ids that MessageBoxW answers
    with."""

    TITLE = "Unhandled Error #258 - ailen"
    # The game's draw of the alien fails (game/error_lines.h: kDrawAlien), in error_dialog_text's
    # words.
    TEXT = "Line: 81 (in main module)\nInvalid handle\nContinue?"
    IDYES, IDNO, TEXT_ID = 6, 7, 0xFFFF

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        folder = tempfile.mkdtemp(prefix="ailen-dialog-controls-")
        cls.addClassCleanup(shutil.rmtree, folder, True)
        cls.dialog_controls = os.path.join(folder, "dialog_controls.exe")
        subprocess.run(["x86_64-w64-mingw32-gcc", "-municode", "-O2", "-Wall", "-Wextra",
                        "-Werror", "-o", cls.dialog_controls,
                        os.path.join(os.path.dirname(__file__), "dialog_controls.c"), "-luser32"],
                       check=True, timeout=120)

    def controls(self, title):
        """{id: (class, text)} of the visible controls of the dialog titled `title`."""
        result = session.wine(self.dialog_controls, title)
        self.assertEqual(result.returncode, 0, f"no dialog titled {title!r}")
        controls = {}
        for control in result.stdout.decode().split("\0")[:-1]:
            number, kind, text = control.split("\t", 2)
            controls[int(number)] = (kind, text)
        return controls

    def assert_asks_yes_or_no(self, box, game):
        """The box at X window `box` is the game's: its title, its text, Yes and No (MB_YESNO)
        and nothing else to press, and the game's window its owner."""
        self.assertEqual(self.server.window_title(box), self.TITLE)
        controls = self.controls(self.TITLE)
        self.assertEqual(controls.get(self.TEXT_ID), ("Static", self.TEXT))
        buttons = {number: text for number, (kind, text) in controls.items() if kind == "Button"}
        self.assertEqual(buttons, {self.IDYES: "&Yes", self.IDNO: "&No"})
        owner = self.server.connection.create_resource_object("window", box).get_wm_transient_for()
        self.assertEqual(owner and owner.id, game.frame, "the game's window does not own the box")

    def test_a_missing_or_corrupt_picture_asks_and_each_answer_does_its_part(self):
        for what, how in [("missing", {"leave_out": "ailen.png"}),
                          ("corrupt", {"corrupt": "ailen.png"})]:
            with self.subTest(what):
                executable = self.game_copy(os.path.join(self.folder("ailen-box-"), "game"),
                                            **how)
                game = self.start(executable=executable)
                game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
                session.press(game.window, "Return")
                first = self.server.wait_for_window("^Unhandled Error", WINE_TIMEOUT)
                self.assert_asks_yes_or_no(first, game)
                session.wait_until_active(first)
                session.press(first, "Return")
                second = self.server.wait_for_window("^Unhandled Error", WINE_TIMEOUT,
                                                    besides=(first,))
                self.assertIsNone(game.process.poll(), "Yes ended the program")
                self.assert_asks_yes_or_no(second, game)
                session.wait_until_active(second)
                session.press(second, "n")
                self.assert_ends_with_status_zero(game)
                game.stop()


class PaceTest(WineFixture):
    """--fps 200 paces the game, judged by the game's own count of frames, its trace, against the
    time measured around them (harness.pace): never more frames than 200 a second allow, and,
    within a generous wait, more than half the pace could give."""

    def test_fps_200_holds_the_game_to_200_frames_a_second(self):
        trace = os.path.join(self.folder("ailen-pace-"), "pace.trace")
        game = self.start("--fps", "200", "--trace", trace)
        rows = TraceRows.from_file(trace)
        self.addCleanup(rows.stop)
        game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
        session.press(game.window, "Return", *["x"] * 10)
        self.assert_shows(game, ship_at(200, 250), "the ship at (200, 250)")
        assert_plays_at(rows, 200, lambda key: session.press(game.window, key))


class ArcadeControlsTest(WineFixture):
    """--controls arcade by the scan codes Wine gives the window for XTest's key codes: a held
    key moves on its own rate, and the arrows steer. Judged from the trace within the first
    three seconds of play, before any beam can strike (e2e.test_arcade_controls)."""

    def test_a_held_key_and_the_arrows_steer(self):
        trace = os.path.join(self.folder("ailen-arcade-"), "arcade.trace")
        game = self.start("--fps", SLOW, "--trace", trace, "--controls", "arcade")
        rows = TraceRows.from_file(trace)
        self.addCleanup(rows.stop)
        game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
        session.press(game.window, "Return")
        before, index = rows.latest(WINE_TIMEOUT)
        self.server.key_down("D")
        try:
            time.sleep(0.6)
        finally:
            self.server.key_up("D")
        # The trace file comes a buffer at a time: its rows are waited for.
        rows.wait_for(lambda r: r.player_x >= before.player_x + 30, index, WINE_TIMEOUT)
        self.server.tap("Down")
        rows.wait_for(lambda r: r.player_y == before.player_y + 5, index, WINE_TIMEOUT)


class RecordingTest(WineFixture):
    def test_a_game_recorded_on_windows_replays_on_linux_to_the_windows_trace(self):
        folder = self.folder("ailen-wine-recording-")
        recording, trace = os.path.join(folder, "game.recording"), os.path.join(folder, "w.trace")
        game = self.start("--fps", SLOW, "--record", recording, "--trace", trace)
        game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
        session.press(game.window, "Return", *["x"] * 10, "s", "d", "d", "s")
        self.assert_shows(game, ship_at(210, 250), "the ship at (210, 250)")
        self.server.close_window(game.frame)
        self.assert_ends_with_status_zero(game)
        replayed = subprocess.run([LINUX_REPLAY, "--recording", recording, "--trace", "-"],
                                  capture_output=True, timeout=120)
        self.assertEqual(replayed.returncode, 0, replayed.stderr)
        with open(trace, "rb") as windows_trace:
            self.assertEqual(replayed.stdout, windows_trace.read())

    def test_the_trace_on_standard_output_is_the_linux_replays_byte_for_byte(self):
        """--trace - writes the same bytes as a trace file: lines end in LF alone, never CRLF."""
        folder = self.folder("ailen-wine-stdout-")
        recording, shown = os.path.join(folder, "game.recording"), os.path.join(folder, "stdout")
        with open(shown, "wb") as stdout:
            game = self.start("--fps", SLOW, "--record", recording, "--trace", "-",
                              stdout=stdout)
        game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
        session.press(game.window, "Return", *["x"] * 10, "d")
        self.assert_shows(game, ship_at(205, 250), "the ship at (205, 250)")
        self.server.close_window(game.frame)
        self.assert_ends_with_status_zero(game)
        replayed = subprocess.run([LINUX_REPLAY, "--recording", recording, "--trace", "-"],
                                  capture_output=True, timeout=120)
        self.assertEqual(replayed.returncode, 0, replayed.stderr)
        with open(shown, "rb") as output:
            written = output.read()
        self.assertEqual(written.count(b"\r"), 0, "CRs in standard output")
        self.assertIn(b"\n# end closed", written)
        self.assertEqual(written, replayed.stdout)

    def test_the_replay_tools_trace_on_standard_output_is_the_linux_ones_byte_for_byte(self):
        keys = os.path.join(REPO, "tests", "replay", "win.keys")
        windows = session.wine(REPLAY, "--seed", "9", "--keys", windows_path(keys), "--trace", "-",
                               timeout=120)
        linux = subprocess.run([LINUX_REPLAY, "--seed", "9", "--keys", keys, "--trace", "-"],
                               capture_output=True, timeout=120)
        self.assertEqual((windows.returncode, linux.returncode), (0, 0), windows.stderr)
        self.assertEqual(windows.stdout.count(b"\r"), 0, "CRs in standard output")
        self.assertIn(b"\n# end win", windows.stdout)
        self.assertEqual(windows.stdout, linux.stdout)


class FolderTest(WineFixture):
    def test_a_program_folder_named_beyond_ascii_finds_its_pictures(self):
        folder = os.path.join(self.folder("ailen-folder-"), "Spiele", "Überraschung", "ailen")
        game = self.start("--fps", SLOW, executable=self.game_copy(folder))
        game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
        session.press(game.window, "Return")
        self.assert_shows(game, ship_at(200, 200), "the ship, loaded from the folder")
        self.assertEqual(self.server.find_windows("^Unhandled Error"), [])

    def test_nothing_is_written_unless_an_option_asks(self):
        """Not in the game's folder, not in the folder it was started from, and nowhere on drive
        C: (where a Windows program would keep its settings), from before its start to its end."""
        folder = os.path.join(self.folder("ailen-quiet-"), "game")
        executable = self.game_copy(folder)
        before = sorted(os.listdir(folder)), files_on_drive_c(WINEPREFIX)
        game = self.start("--fps", SLOW, executable=executable)
        # The folder it starts from is made for it, empty, just before its start.
        self.assertEqual(os.listdir(game.elsewhere), [], "the game wrote at its start")
        game.wait_for_screen(prompt_shown("Level 1"), WINE_TIMEOUT)
        session.press(game.window, "Return", "x")
        self.assert_shows(game, ship_at(200, 205), "the ship at (200, 205)")
        self.server.close_window(game.frame)
        self.assert_ends_with_status_zero(game)
        self.assertEqual(os.listdir(game.elsewhere), [])
        self.assertEqual((sorted(os.listdir(folder)), files_on_drive_c(WINEPREFIX)), before)


class CommandLineTest(WineFixture):
    """Started from a console, or with its streams sent elsewhere, each program writes its help,
    version and complaints there; bad options end with status 2 before any window. Read as bytes:
    every line ends as on Linux, in LF alone."""

    def test_bad_options_exit_2_with_one_line_and_the_usage(self):
        for arguments, problem in [(["--fast"], "unknown option '--fast'"),
                                   (["--fps", "0"], "--fps needs a whole number from 1 to "
                                                    "100000, not '0'")]:
            with self.subTest(arguments=arguments):
                result = session.wine(GAME, *arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stderr, f"ailen: {problem}\n{USAGE}\n".encode())
                self.assertEqual(result.stdout, b"")

    def test_help_and_version_are_the_linux_programs(self):
        for windows, linux in [(GAME, LINUX_GAME), (REPLAY, LINUX_REPLAY)]:
            for option in ["--help", "--version"]:
                with self.subTest(program=os.path.basename(windows), option=option):
                    result = session.wine(windows, option)
                    expected = subprocess.run([linux, option], capture_output=True, timeout=10)
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (0, expected.stdout, b""))


class RefusedStartTest(RefusedStartCases, WindowsNameCases, WineFixture):
    """harness.refused_start's cases, the Linux programs' own, for ailen.exe and
    ailen-replay.exe: the paths named as Windows names them (Z:\\...), and no display, so that a
    start wrongly let through fails at its window rather than playing."""

    def named(self, path):
        return windows_path(path)

    def run_program(self, program, arguments):
        executable = GAME if program == "ailen" else REPLAY
        result = session.wine(executable, *arguments, display=False, cwd=self.folder)
        return subprocess.CompletedProcess(result.args, result.returncode,
                                           result.stdout.decode(), result.stderr.decode())

    def assert_refused(self, result, bad_path, kept):
        super().assert_refused(result, bad_path, kept)
        # Read as bytes: the one line ends as on Linux, in LF alone.
        self.assertTrue(result.stderr.endswith("\n"), repr(result.stderr))
        self.assertNotIn("\r", result.stderr)


if __name__ == "__main__":
    unittest.main()
