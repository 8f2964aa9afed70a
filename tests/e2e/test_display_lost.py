"""Failures outside the game: the display going away under the game, or never there, and the
game's own folder gone. The game ends with status 1 and one line that says why. Under
ThreadSanitizer a race at that moment would end it with status 66 and a report instead."""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness.game import Game
from harness.game_fixture import SEED
from harness.pictures import prompt_shown
from harness.x_server import XServer

EXECUTABLE = os.environ["AILEN"]


class DisplayLostTest(unittest.TestCase):
    def test_no_display_to_open_ends_with_one_line(self):
        # Display 4095 is far above those Xvfb hands out to the tests.
        environment = dict(os.environ, DISPLAY=":4095")
        result = subprocess.run([EXECUTABLE], env=environment, capture_output=True, text=True,
                                timeout=30)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertRegex(result.stderr, r"\Aailen: [^\n]*display[^\n]*\n\Z")

    def test_display_that_goes_away_ends_the_game_with_one_line(self):
        server = XServer()
        self.addCleanup(server.stop)
        game = Game(server, EXECUTABLE, ("--seed", SEED), stderr=subprocess.PIPE)
        self.addCleanup(game.stop, expected_status=1)
        game.wait_for_screen(prompt_shown("Level 1"))
        server.process.terminate()
        _, errors = game.process.communicate(timeout=30)
        self.assertEqual(game.process.returncode, 1, errors)
        self.assertEqual(errors, b"ailen: lost the connection to the display\n")


class ProgramFolderTest(unittest.TestCase):
    def test_a_game_whose_folder_is_gone_says_so_before_it_opens_a_window(self):
        # Deleted files and folders stop root as they stop anyone: the copy runs from an open file
        # descriptor after its folder has been removed, so its own file names a folder that is gone.
        folder = tempfile.mkdtemp(prefix="ailen-gone-")
        copied = shutil.copy(EXECUTABLE, folder)
        program = os.open(copied, os.O_RDONLY)
        self.addCleanup(os.close, program)
        shutil.rmtree(folder)
        # No display either: the folder is checked first, so no window could have been opened.
        environment = dict(os.environ, DISPLAY=":4095")
        result = subprocess.run([f"/proc/self/fd/{program}"], pass_fds=(program,), cwd="/",
                                env=environment, capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stderr, f"ailen: cannot enter the program's folder '{folder}/': "
                                        "No such file or directory\n")


if __name__ == "__main__":
    unittest.main()
