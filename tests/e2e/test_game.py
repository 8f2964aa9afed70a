"""The game as a player meets it: real window, real key presses, real pictures.

Run with AILEN=/path/to/ailen python3 -m unittest tests/e2e/test_game.py
"""

import os
import time
import unittest

from harness import (REPO, Game, XServer, copy_game_without, lit_pixels, prompt_shown,
                     read_rgba)

EXECUTABLE = os.environ.get("AILEN", os.path.join(REPO, "build", "release", "app", "ailen"))
HUD_AT_LEVEL_START = "ailens shot: 0 | health: 50 "


def ship_sprite():
    """The opaque pixels of the ship's picture: exactly these show wherever the ship is drawn."""
    width, height, rgba = read_rgba(os.path.join(os.path.dirname(EXECUTABLE), "shot.png"))
    return [(x, y, tuple(rgba[i:i + 3])) for y in range(height) for x in range(width)
            for i in [(y * width + x) * 4] if rgba[i + 3] == 255]


SHIP = ship_sprite()


def ship_at(x, y):
    return lambda picture: all(
        0 <= x + dx < picture.width and 0 <= y + dy < picture.height
        and picture.pixel(x + dx, y + dy) == colour for dx, dy, colour in SHIP)


class GameFixture(unittest.TestCase):
    """One X server for a class of tests; one game, started afresh, for each test."""

    @classmethod
    def setUpClass(cls):
        cls.server = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def start(self, executable=EXECUTABLE):
        game = Game(self.server, executable)
        self.addCleanup(game.stop)
        return game

    def start_level_with_ship_parked(self, game):
        """Enter passes the first prompt; ten `x` then move the ship to (200, 250) in the first
        frame, where no beam can start (a beam needs -41 <= x - y <= 45), so health stays 50."""
        game.wait_for_screen(prompt_shown("Level 1"))
        self.server.press(game.window, "Return", *["x"] * 10)
        self.assertTrue(ship_at(200, 250)(game.wait_for_screen(ship_at(200, 250))),
                        "the ship did not appear at (200, 250)")

    def assert_ends_with_status_zero(self, game, within):
        self.assertEqual(game.exit_status(timeout=within), 0)


class GameTest(GameFixture):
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

    def test_enter_starts_the_level_with_the_heads_up_line(self):
        game = self.start()
        self.start_level_with_ship_parked(game)
        # The alien may pass over the top row for a moment: look until the row is clear.
        picture = game.wait_for_screen(lambda p: p.text_at(1, 1, HUD_AT_LEVEL_START))
        self.assertTrue(picture.text_at(1, 1, HUD_AT_LEVEL_START))

    def test_each_key_press_moves_the_ship_five_pixels(self):
        game = self.start()
        self.start_level_with_ship_parked(game)
        self.server.press(game.window, *["d"] * 4)
        self.assertTrue(ship_at(220, 250)(game.wait_for_screen(ship_at(220, 250))))
        self.server.press(game.window, "w", "w", "a")
        self.assertTrue(ship_at(215, 240)(game.wait_for_screen(ship_at(215, 240))))

    def test_a_comma_typed_at_the_prompt_shows_nothing(self):
        game = self.start()
        game.wait_for_screen(prompt_shown("Level 1"))
        self.server.type_text(game.window, "a,")
        picture = game.wait_for_screen(lambda p: p.text_at(2, 1, "? a"))
        self.assertTrue(picture.text_at(2, 1, "? a"))
        time.sleep(0.3)
        picture = self.server.screenshot(game.window)
        self.assertFalse(picture.cell_matches(2, 4, ","), "the comma was echoed")
        self.assertEqual(picture.count((255, 255, 255), 24, 16, 499, 32),
                         picture.count((255, 255, 255), 24, 16, 25, 32), "only the cursor follows")

    def test_close_request_at_the_prompt_ends_with_status_zero(self):
        game = self.start()
        game.wait_for_screen(prompt_shown("Level 1"))
        self.server.close_window(game.window)
        self.assert_ends_with_status_zero(game, within=1)

    def test_close_request_during_play_ends_with_status_zero(self):
        game = self.start()
        self.start_level_with_ship_parked(game)
        self.server.close_window(game.window)
        self.assert_ends_with_status_zero(game, within=1)

    def test_ctrl_break_ends_with_status_zero(self):
        game = self.start()
        self.start_level_with_ship_parked(game)
        self.server.press(game.window, "ctrl+Break")
        self.assert_ends_with_status_zero(game, within=1)

    def test_pause_holds_the_game_and_the_next_key_is_consumed(self):
        game = self.start()
        self.start_level_with_ship_parked(game)
        self.server.press(game.window, "Pause")
        time.sleep(0.1)
        self.server.press(game.window, "d")  # ends the pause, moves nothing
        time.sleep(0.3)
        self.assertTrue(ship_at(200, 250)(self.server.screenshot(game.window)))
        self.server.press(game.window, "d")
        self.assertTrue(ship_at(205, 250)(game.wait_for_screen(ship_at(205, 250))))

    def test_alt_enter_cycles_full_screen_and_back(self):
        game = self.start()
        game.wait_for_screen(prompt_shown("Level 1"))
        self.server.press(game.window, "alt+Return")
        deadline = time.monotonic() + 5
        while self.server.window_size(game.window) == (499, 415) and time.monotonic() < deadline:
            time.sleep(0.05)
        width, height = self.server.window_size(game.window)
        self.assertGreater(width, 499)
        # The first full-screen variant shows the picture one to one in the middle.
        left, top = (width - 499) // 2, (height - 415) // 2
        picture = self.server.screenshot(game.window)
        self.assertTrue(picture.text_at(1, 1, "Level 1", origin=(left, top)))
        self.server.press(game.window, *["alt+Return"] * 4)
        deadline = time.monotonic() + 5
        while self.server.window_size(game.window) != (499, 415) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(self.server.window_size(game.window), (499, 415))
        self.assertTrue(game.wait_for_screen(prompt_shown("Level 1")).text_at(1, 1, "Level 1"))

    def test_missing_alien_image_brings_the_error_dialog_back_until_no(self):
        game = self.start(copy_game_without(EXECUTABLE, "ailen.png"))
        game.wait_for_screen(prompt_shown("Level 1"))
        self.server.press(game.window, "Return")
        first = self.server.wait_for_window("^Unhandled Error")
        self.assertEqual(self.server.window_title(first), "Unhandled Error #258 - ailen")
        self.server.press(first, "y")
        # Yes: the game goes on, and the next frame that draws the alien asks again.
        second = self.server.wait_for_window("^Unhandled Error")
        deadline = time.monotonic() + 5
        while second == first and time.monotonic() < deadline:
            second = self.server.wait_for_window("^Unhandled Error")
        self.assertNotEqual(second, first, "the dialog did not come back after Yes")
        self.assertIsNone(game.process.poll())
        # No, by a click on its button: the program ends with status 0.
        width, height = self.server.window_size(second)
        self.server.click(second, width // 2 + 50, height - 16 - 13)
        self.assert_ends_with_status_zero(game, within=2)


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
        self.assert_ends_with_status_zero(game, within=1)


if __name__ == "__main__":
    unittest.main()
