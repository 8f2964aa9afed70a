"""The game as a player meets it: real window, real key presses, real pictures.

Run from tests/ with AILEN=/path/to/ailen python3 -m unittest -v e2e.test_game

Every test holds whatever the seed and however busy the machine: a test that needs the alien to
keep away plays a chosen seed at a slow pace, and the unpaced tests assert only what holds
whatever the alien does. Every game gets a seed all the same, which a failure names, so that it
can be played again. Waits are for what the window shows, never sleeps alone.
"""

import os
import subprocess
import time
import unittest

from harness.game_fixture import (EXECUTABLE, NOTICE_INK, SEED, SLOW, USAGE, GameFixture,
                                  heads_up_line_shown, notice_shown, notice_text, ship_at)
from harness.pace import TraceRows, assert_plays_at
from harness.pictures import lit_pixels, prompt_shown

HUD_AT_LEVEL_START = "ailens shot: 0 | health: 50 "


class GameTest(GameFixture):
    """The unpaced default, as `ailen` alone starts it but for the seed."""

    def test_window_shows_banner_and_prompt_in_the_font(self):
        game = self.start()
        picture = game.wait_for_screen(prompt_shown("Level 1"))
        self.assertEqual(self.server.window_title(game.window), "Untitled")
        self.assertEqual(self.server.window_size(game.window), (499, 415))
        self.assertTrue(picture.text_at(1, 1, "Level 1"), "banner")
        self.assertTrue(picture.text_at(2, 1, "? "), "prompt")
        # Nothing else is drawn but the blinking cursor in the prompt's next cell.
        white = picture.count((255, 255, 255))
        cursor = picture.count((255, 255, 255), 16, 16, 24, 32)
        self.assertEqual(white - cursor, lit_pixels("Level 1? "))

    def test_a_comma_typed_at_the_prompt_shows_nothing(self):
        game = self.start()
        game.wait_for_screen(prompt_shown("Level 1"))
        # The b after the comma shows only once the comma has been taken, and refused.
        self.server.type_text(game.window, "a,b")
        picture = self.assert_shows(game, lambda p: p.text_at(2, 1, "? ab"), "'? ab'")
        self.assertEqual(picture.count((255, 255, 255), 32, 16, 499, 32),
                         picture.count((255, 255, 255), 32, 16, 33, 32), "only the cursor follows")

    def test_close_requests_end_the_program_with_status_zero(self):
        cases = [
            ("close button at the prompt", False, self.server.close_window),
            ("close button during play", True, self.server.close_window),
            ("Ctrl+Break at the prompt", False,
             lambda window: self.server.press(window, "ctrl+Break")),
            ("Ctrl+Break during play", True,
             lambda window: self.server.press(window, "ctrl+Break")),
        ]
        for what, during_play, close in cases:
            with self.subTest(what):
                # Unpaced, the game could be lost before the close came.
                game = self.start("--fps", SLOW) if during_play else self.start()
                game.wait_for_screen(prompt_shown("Level 1"))
                if during_play:
                    self.server.press(game.window, "Return")
                    self.assert_shows(game, heads_up_line_shown, "the heads-up line")
                close(game.window)
                self.assert_ends_with_status_zero(game)
                game.stop()

    def test_pause_holds_the_game_and_the_next_key_is_consumed(self):
        game = self.start()
        self.park_the_ship(game)
        self.server.press(game.window, "Pause")
        # Unpaced, the alien never keeps still for long: two equal pictures a while apart mean
        # the game is held.
        held = False
        deadline = time.monotonic() + 10
        previous = self.server.screenshot(game.window, deadline)
        while not held and time.monotonic() < deadline:
            time.sleep(0.25)
            picture = self.server.screenshot(game.window, deadline)
            held, previous = picture.rgb == previous.rgb, picture
        self.assertTrue(held, "the game did not hold")
        # The first key ends the pause and is consumed; the second moves the ship.
        self.server.press(game.window, "d", "w")
        self.assert_shows(game, ship_at(200, 245), "the ship moved by w alone")

    def test_alt_enter_cycles_full_screen_and_back(self):
        game = self.start()
        game.wait_for_screen(prompt_shown("Level 1"))
        self.server.press(game.window, "alt+Return")
        deadline = time.monotonic() + 10
        while self.server.window_size(game.window) == (499, 415) and time.monotonic() < deadline:
            time.sleep(0.05)
        width, height = self.server.window_size(game.window)
        self.assertGreater(width, 499)
        # The first full-screen variant shows the picture one to one in the middle, once the
        # window has repainted at its new size.
        origin = ((width - 499) // 2, (height - 415) // 2)
        self.assert_shows(game, lambda p: p.text_at(1, 1, "Level 1", origin=origin),
                          "the banner in the middle")
        self.server.press(game.window, *["alt+Return"] * 4)
        deadline = time.monotonic() + 10
        while self.server.window_size(game.window) != (499, 415) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(self.server.window_size(game.window), (499, 415))
        self.assert_shows(game, prompt_shown("Level 1"), "the banner back in the window")

    def test_missing_alien_image_brings_the_error_dialog_back_until_no(self):
        game = self.start(executable=self.game_without("ailen.png"))
        game.wait_for_screen(prompt_shown("Level 1"))
        self.server.press(game.window, "Return")
        first = self.server.wait_for_window("^Unhandled Error")
        self.assertEqual(self.server.window_title(first), "Unhandled Error #258 - ailen")
        self.server.press(first, "y")
        # Yes: the game goes on, and the next frame that draws the alien asks again.
        second = self.server.wait_for_window("^Unhandled Error")
        deadline = time.monotonic() + 10
        while second == first and time.monotonic() < deadline:
            second = self.server.wait_for_window("^Unhandled Error")
        self.assertNotEqual(second, first, "the dialog did not come back after Yes")
        self.assertIsNone(game.process.poll())
        # No, by a click on its button: the program ends with status 0.
        width, height = self.server.window_size(second)
        self.server.click(second, width // 2 + 50, height - 16 - 13)
        self.assert_ends_with_status_zero(game)


class PacedGameTest(GameFixture):
    """A chosen seed at a slow pace: what takes a player's time, and the pace itself."""

    def test_enter_starts_the_level_with_the_heads_up_line(self):
        game = self.start("--fps", SLOW, "--seed", SEED)
        self.park_the_ship(game)
        self.assert_shows(game, lambda p: p.text_at(1, 1, HUD_AT_LEVEL_START),
                          repr(HUD_AT_LEVEL_START))

    def test_each_key_press_moves_the_ship_five_pixels(self):
        game = self.start("--fps", SLOW, "--seed", SEED)
        self.park_the_ship(game)
        self.server.press(game.window, *["d"] * 4)
        self.assert_shows(game, ship_at(220, 250), "the ship at (220, 250)")
        self.server.press(game.window, "w", "w", "a")
        self.assert_shows(game, ship_at(215, 240), "the ship at (215, 240)")

    def test_the_pace_notice_shows_crisp_over_every_variant_and_goes(self):
        game = self.start("--fps", SLOW, "--seed", SEED)
        self.park_the_ship(game)
        # The window, then the four full-screen variants; the pace climbs a rung each time.
        paces = [100, 150, 200, 300, 500]
        for variant, pace in enumerate(paces):
            with self.subTest(variant=variant):
                if variant > 0:
                    self.server.press(game.window, "alt+Return")
                self.server.press(game.window, "ctrl+F12")
                self.assert_shows(game, notice_shown(notice_text(pace)), notice_text(pace))
        # About 2 s after the last change the notice has gone.
        self.assert_shows(game, lambda p: p.bounding_box(NOTICE_INK) is None,
                          "the picture without the notice", timeout=5)


class PaceTest(GameFixture):
    """How fast the game plays, judged by its own count of frames (harness.pace). The game traces
    to standard output, which stdbuf makes line-buffered, so each frame's row comes as soon as the
    frame has run. Under ThreadSanitizer the game is too slow to be judged so."""

    def test_fps_and_the_pace_keys_set_how_fast_the_game_plays(self):
        cases = [
            ("--fps 30", ["--fps", "30"], [], 30),
            ("--fps 60", ["--fps", "60"], [], 60),
            ("Ctrl+F12 from 30", ["--fps", "30"], ["ctrl+F12"], 60),
            ("Ctrl+F11 twice from 150", ["--fps", "150"], ["ctrl+F11", "ctrl+F11"], 60),
        ]
        for what, arguments, keys, pace in cases:
            with self.subTest(what):
                game = self.start(*arguments, "--trace", "-", stdout=subprocess.PIPE,
                                  command_prefix=("stdbuf", "-oL"))
                rows = TraceRows.from_pipe(game.process.stdout)
                self.park_the_ship(game)
                if keys:
                    self.server.press(game.window, *keys)
                    self.assert_shows(game, notice_shown(notice_text(pace)), "the new pace")
                assert_plays_at(rows, pace, lambda key: self.server.press(game.window, key))
                game.stop()


class OptionsTest(unittest.TestCase):
    """The command line, read before anything touches the window system: without a display,
    a game that tried to open its window would fail in another way."""

    def run_without_display(self, *arguments):
        environment = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        return subprocess.run([EXECUTABLE, *arguments], env=environment, capture_output=True,
                              text=True, timeout=10)

    def test_bad_options_exit_2_with_one_line_and_the_usage(self):
        cases = [
            (["--fast"], "unknown option '--fast'"),
            (["--fps"], "--fps needs a value"),
            (["--fps", "fast"], "--fps needs a whole number from 1 to 100000, not 'fast'"),
            (["--fps", "0"], "--fps needs a whole number from 1 to 100000, not '0'"),
            (["--fps", "-60"], "--fps needs a whole number from 1 to 100000, not '-60'"),
            (["--fps", "100001"], "--fps needs a whole number from 1 to 100000, not '100001'"),
            (["--fps", "60fps"], "--fps needs a whole number from 1 to 100000, not '60fps'"),
            (["--seed", "noon"], "--seed needs a decimal number, not 'noon'"),
            (["--unpaced=yes"], "--unpaced takes no value, not 'yes'"),
            (["--scale", "9"], "--scale needs a whole number from 1 to 8 or auto, not '9'"),
        ]
        for arguments, problem in cases:
            with self.subTest(arguments=arguments):
                result = self.run_without_display(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stderr, f"ailen: {problem}\n{USAGE}\n")
                self.assertEqual(result.stdout, "")

    def test_help_and_version_print_and_end(self):
        result = self.run_without_display("--help")
        self.assertEqual(result.returncode, 0)
        self.assertTrue(result.stdout.startswith(USAGE + "\n"))
        self.assertIn("--fps N", result.stdout)
        self.assertIn("\n  Ctrl+Break ", result.stdout)
        self.assertEqual(self.run_without_display("-h").stdout, result.stdout)
        result = self.run_without_display("--version")
        self.assertEqual((result.returncode, result.stdout), (0, "ailen 1.0.0\n"))


class PlayToTheEndTest(GameFixture):
    """A whole game, which takes a few seconds of unpaced frames."""

    def test_a_ship_left_in_the_beams_path_loses_the_game_and_enter_ends_it(self):
        # At (200, 200) every beam that starts also strikes: it starts only while the alien's x
        # lies in 200..241, and it strikes when its x lies in the ship's 200..241.
        game = self.start()
        game.wait_for_screen(prompt_shown("Level 1"))
        self.server.press(game.window, "Return")
        picture = game.wait_for_screen(prompt_shown("Game over  :("), timeout=180)
        self.assertTrue(prompt_shown("Game over  :(")(picture), "no game over within 3 minutes")
        self.server.press(game.window, "Return")
        self.assert_ends_with_status_zero(game)


if __name__ == "__main__":
    unittest.main()
