"""The Linux game in its window as the window tests play it: the game they start (AILEN), its
usage line, the seed and pace that keep the alien away, the tests of its pictures (the ship, the
heads-up line, the pace notice), and GameFixture, which starts each test's game.

The ship's sprite is read from the picture beside the game when this module is imported.
"""

import os
import shutil
import tempfile

from . import REPO
from .game import Game, copy_game_without
from .notes_on_failure import NotesOnFailure
from .pictures import opaque_pixels, prompt_shown
from .x_server import XServer

EXECUTABLE = os.environ.get("AILEN", os.path.join(REPO, "build", "release", "app", "ailen"))
USAGE = ("usage: ailen [--fps N] [--unpaced] [--seed S] [--record FILE] [--trace FILE] "
         "[--watch FILE] [--controls SET] [--scale N|auto] [--low-latency] [--sound] [--help] "
         "[--version]")

# Seed 37, checked with ailen-replay: the alien enters at (-12, 71) and walks, one step every 5th
# frame, 125 steps to the right and then 95 steps down; with the ship parked at (200, 250) no
# beam starts in the first 4000 frames and the alien comes near neither the ship nor the heads-up
# line's text. At 60 frames a second that is a quiet first minute.
SEED = "37"
SLOW = "60"

NOTICE_INK, NOTICE_BOX = (255, 255, 0), (32, 32, 32)


def sprite(name):
    """The opaque pixels of one of the game's pictures: exactly these show wherever it is drawn
    and nothing is drawn over it."""
    return opaque_pixels(os.path.join(os.path.dirname(EXECUTABLE), name))


SHIP = sprite("shot.png")


def shows(picture, pixels, x, y):
    """The visible part of a sprite is at (x, y); at least part of it is visible."""
    visible = [(dx, dy, colour) for dx, dy, colour in pixels
               if 0 <= x + dx < picture.width and 0 <= y + dy < picture.height]
    return bool(visible) and all(picture.pixel(x + dx, y + dy) == colour
                                 for dx, dy, colour in visible)


def ship_at(x, y):
    return lambda picture: shows(picture, SHIP, x, y)


def heads_up_line_shown(picture):
    return picture.text_at(1, 1, "ailens shot:")


def notice_text(pace):
    return "unpaced" if pace == 0 else f"{pace} frames/s"


def notice_shown(text):
    """The pace notice showing `text`, wherever it is and at whatever whole-number scale."""
    def test(picture):
        frame = picture.bounding_box(NOTICE_INK)
        if frame is None:
            return False
        left, top, right, _ = frame
        scale, rest = divmod(right - left, len(text) * 8 + 8)
        return (scale >= 1 and rest == 0 and
                picture.text_at(1, 1, text, origin=(left + 4 * scale, top + 4 * scale),
                                ink=NOTICE_INK, paper=NOTICE_BOX, scale=scale))
    return test


class GameFixture(NotesOnFailure):
    """One X server for a class of tests; one game, started afresh, for each test, with SEED
    unless the test gives another (a watched recording brings its own)."""

    @classmethod
    def setUpClass(cls):
        cls.server = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def start(self, *arguments, executable=EXECUTABLE, **how):
        """The game with `arguments`; `how` as for Game."""
        if "--seed" not in arguments and "--watch" not in arguments:
            arguments = (*arguments, "--seed", SEED)
        self.note(f"a game was started with: {' '.join(arguments)}")
        game = Game(self.server, executable, arguments, **how)
        self.addCleanup(game.stop)
        return game

    def game_without(self, missing_file):
        folder = tempfile.mkdtemp(prefix="ailen-missing-")
        self.addCleanup(shutil.rmtree, folder, True)
        return copy_game_without(EXECUTABLE, missing_file, folder)

    def park_the_ship(self, game):
        """Enter passes the first prompt; ten `x` then move the ship to (200, 250), where no
        beam can start (a beam needs -41 <= x - y <= 45)."""
        game.wait_for_screen(prompt_shown("Level 1"))
        self.server.press(game.window, "Return", *["x"] * 10)
        self.assert_shows(game, ship_at(200, 250), "the ship at (200, 250)")

    def assert_shows(self, game, test, what, timeout=10):
        picture = game.wait_for_screen(test, timeout)
        self.assertTrue(test(picture), f"the window did not show {what}")
        return picture

    def assert_ends_with_status_zero(self, game):
        # The game ends within a frame or two; the limit only keeps a hung game from hanging the
        # tests on a busy machine.
        self.assertEqual(game.exit_status(timeout=10), 0)
