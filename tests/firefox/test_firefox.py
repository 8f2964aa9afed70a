"""The page in a second engine: Firefox ESR under Xvfb with real key presses, judged by
screenshots of its window as the desktop game is. The banner and prompt; a game played from the
keyboard; a key held down moving the ship on and stopping with its release; the keys the game's
again after a page control pressed; and a link to a recording played back to the picture
ailen-replay ends that recording on.

Every test holds whatever the alien does: the ship is drawn over everything else, and the page's
seed keeps the first alien away from it for many seconds.

Run after scripts/web and a native build with ailen-replay, from tests/:
AILEN_REPLAY=../build/optimised/app/ailen-replay /usr/bin/python3 -m unittest -v firefox.test_firefox
"""

import os
import shutil
import tempfile
import unittest

from harness.browser import WEB_BUILD, StaticServer
from harness.firefox import Firefox
from harness.page_fixture import ALIEN_AWAY, link_to, ship_at
from harness.pictures import png_picture, prompt_shown, rows_differing
from harness.recording_fixture import ENDED_LINE, ENDED_LINE_ROWS, GOLDEN, replay

SHIP_STEP = 5


class FirefoxFixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = StaticServer(WEB_BUILD)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def open(self, url):
        self.firefox = Firefox(url)
        self.addCleanup(self.firefox.stop)

    def shows(self, test, what, timeout=60):
        picture = self.firefox.wait_for(test, timeout)
        self.assertTrue(picture is not None and test(picture), what)
        return picture

    def ship_on_row(self, y, picture):
        """The x of the ship on row `y` of the picture, on the grid of its steps from x = 200;
        None when it is not there."""
        return next((x for x in range(200 % SHIP_STEP, 499, SHIP_STEP)
                     if ship_at(x, y)(picture)), None)


class FirefoxPlayTest(FirefoxFixture):
    def test_banner_play_a_held_key_and_the_keys_after_a_control(self):
        self.open(f"{self.server.url}?seed={ALIEN_AWAY}")
        self.shows(prompt_shown("Level 1"), "no banner and prompt")
        # Tab goes from the game to the page's controls: the full-screen button, then Slower,
        # which Enter presses. That Enter is the control's alone, and the keys are the game's
        # again: the prompt still waits, and takes the q typed next.
        self.firefox.press("Tab", "Tab", "Return", "q")
        self.shows(lambda p: p.text_at(2, 1, "? q"), "the q after the control went astray")
        self.firefox.press("BackSpace", "Return")
        self.shows(ship_at(200, 200), "Enter did not start the level")
        self.firefox.press(*"xxxxx")
        self.shows(ship_at(200, 225), "five x did not move the ship 25 pixels down")
        # Held, d moves the ship on and on; let go, it stops, as the w pressed after it shows:
        # keys are taken in order, so the ship's x at the first w is where d left it.
        self.firefox.server.key_down("D")
        moved_on = lambda p: (self.ship_on_row(225, p) or 0) >= 200 + 3 * SHIP_STEP
        self.shows(moved_on, "a held d did not move the ship on")
        self.firefox.server.key_up("D")
        self.firefox.press("w")
        stopped_at = self.ship_on_row(220, self.shows(
            lambda p: self.ship_on_row(220, p) is not None, "w did not move the ship up"))
        self.firefox.press("w")
        self.shows(ship_at(stopped_at, 215), "the ship went on after d was let go")


class FirefoxLinkTest(FirefoxFixture):
    def test_a_link_plays_back_to_the_picture_ailen_replay_ends_on(self):
        folder = tempfile.mkdtemp(prefix="ailen-firefox-replay-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        recording = os.path.join(GOLDEN, "closed_in_play.recording")
        played = replay("--recording", recording, "--screenshot", os.path.join(folder, "end.png"))
        self.assertEqual(played.returncode, 0, played.stderr)
        with open(recording, "rb") as file:
            self.open(link_to(self.server, file.read()))
        picture = self.shows(lambda p: p.text_at(25, 1, ENDED_LINE), "the watch did not end",
                             timeout=300)
        self.assertEqual(rows_differing(picture, png_picture(os.path.join(folder, "end.png")),
                                        ENDED_LINE_ROWS), [])


if __name__ == "__main__":
    unittest.main()
