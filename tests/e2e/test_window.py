"""The window as the desktop meets it: the size it opens at on screens of each size, how it
comes back from full screen, and what it tells the desktop of itself."""

import glob
import os
import time

from harness import REPO
from harness.game_fixture import GameFixture
from harness.pictures import argb_of, prompt_shown, window_icons
from harness.x_server import XServer

PICTURE = (499, 415)


def wait_for_size(server, window, size, timeout=10):
    """The window's size once it is `size`, or whatever it is after `timeout`: the window opens
    at a size of FreeGLUT's and takes the picture's once the first picture is shown."""
    deadline = time.monotonic() + timeout
    while server.window_size(window) != size and time.monotonic() < deadline:
        time.sleep(0.05)
    return server.window_size(window)


class ScaleTest(GameFixture):
    """A chosen scale on the fixture's 1280 x 1024 screen, larger than the screen if asked, and
    the automatic one on screens of three sizes, each an X server of its own."""

    def test_auto_takes_the_largest_whole_scale_within_80_percent_of_the_screen(self):
        cases = [((1920, 1080), 2), ((3840, 2160), 4), ((1024, 768), 1)]
        for screen, factor in cases:
            with self.subTest(screen=screen):
                self.server = XServer(*screen)
                try:
                    game = self.start("--scale", "auto")
                    expected = (PICTURE[0] * factor, PICTURE[1] * factor)
                    self.assertEqual(wait_for_size(self.server, game.window, expected), expected)
                    self.assert_shows(game, prompt_shown("Level 1", scale=factor),
                                      f"the banner at {factor} times")
                    game.stop()
                finally:
                    self.server.stop()
                    del self.server

    def test_a_chosen_scale_opens_that_many_times_the_picture(self):
        for arguments, factor in [((), 1), (("--scale", "3"), 3), (("--scale=2",), 2)]:
            with self.subTest(arguments=arguments):
                game = self.start(*arguments)
                expected = (PICTURE[0] * factor, PICTURE[1] * factor)
                self.assertEqual(wait_for_size(self.server, game.window, expected), expected)
                self.assert_shows(game, prompt_shown("Level 1", scale=factor),
                                  f"the banner at {factor} times")
                game.stop()

    def test_alt_enter_comes_back_to_the_chosen_scale(self):
        game = self.start("--scale", "2")
        scaled = (PICTURE[0] * 2, PICTURE[1] * 2)
        wait_for_size(self.server, game.window, scaled)
        game.wait_for_screen(prompt_shown("Level 1", scale=2))
        self.server.press(game.window, "alt+Return")
        screen = (1280, 1024)
        self.assertEqual(wait_for_size(self.server, game.window, screen), screen)
        self.server.press(game.window, *["alt+Return"] * 4)
        self.assertEqual(wait_for_size(self.server, game.window, scaled), scaled)
        self.assert_shows(game, prompt_shown("Level 1", scale=2), "the banner at 2 times again")


class WindowPropertiesTest(GameFixture):
    def test_the_window_names_its_program_process_and_icon(self):
        game = self.start()
        game.wait_for_screen(prompt_shown("Level 1"))
        self.assertEqual(self.server.window_class(game.window), ("ailen", "ailen"))
        self.assertEqual(self.server.cardinals(game.window, "_NET_WM_PID"), [game.process.pid])
        icons = window_icons(self.server.cardinals(game.window, "_NET_WM_ICON") or [])
        pngs = sorted(glob.glob(os.path.join(REPO, "desktop", "icons", "ailen-*.png")))
        expected = dict(argb_of(png) for png in pngs)
        self.assertEqual(sorted(icons), sorted(expected))
        for size, pixels in expected.items():
            with self.subTest(size=size):
                self.assertTrue(icons[size] == pixels, "the icon's pixels differ from its PNG's")
