"""The web page's tests: the web build served by a static server and opened in a fresh browser for
each test, keys pressed on its canvas, and the ship looked for in the canvas's pictures.

The ship's sprite is read from the web build's picture when this module is imported.
"""

import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from .browser import WEB_BUILD, Browser, StaticServer
from .pictures import opaque_pixels, prompt_shown


SHIP = opaque_pixels(os.path.join(WEB_BUILD, "shot.png"))


def sprite_at(pixels, x, y):
    """A test of a picture: the whole sprite of `pixels` is at (x, y)."""
    return lambda picture: all(
        0 <= x + dx < picture.width and 0 <= y + dy < picture.height
        and picture.pixel(x + dx, y + dy) == colour for dx, dy, colour in pixels)


def ship_at(x, y):
    return sprite_at(SHIP, x, y)


class PageFixture(unittest.TestCase):
    """One static server for the class; a fresh browser for each test."""

    folder = WEB_BUILD
    # Console errors a test expects (a file it left out on purpose), as parts of their messages.
    expected_errors = ()

    @classmethod
    def setUpClass(cls):
        cls.server = StaticServer(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.browser = Browser()
        self.addCleanup(self.browser.stop)
        self.addCleanup(self.assert_no_console_errors)
        self.browser.open(self.server.url)

    def assert_no_console_errors(self):
        errors = [entry["message"] for entry in self.browser.console_errors()
                  if not any(expected in entry["message"] for expected in self.expected_errors)]
        self.assertEqual(errors, [], "errors on the browser's console")

    def press(self, *keys):
        ActionChains(self.browser.driver).send_keys_to_element(self.browser.canvas, *keys).perform()

    def press_with(self, modifier, key):
        ActionChains(self.browser.driver).key_down(modifier, self.browser.canvas).send_keys(
            key).key_up(modifier).perform()

    def wait_for(self, test, what, **kwargs):
        picture = self.browser.wait_for_screen(test, **kwargs)
        self.assertTrue(test(picture), what)
        return picture

    def start_level(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.press(Keys.ENTER)
        self.wait_for(ship_at(200, 200), "the ship did not appear at (200, 200)")
