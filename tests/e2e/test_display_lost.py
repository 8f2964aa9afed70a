"""The display going away under the game, or never there: the game ends with status 1 and one
line that says why. Under ThreadSanitizer a race at that moment would end it with status 66 and
a report instead."""

import os
import subprocess
import unittest

from harness import Game, XServer, prompt_shown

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
        game = Game(server, EXECUTABLE, stderr=subprocess.PIPE)
        self.addCleanup(game.stop, expected_status=1)
        game.wait_for_screen(prompt_shown("Level 1"))
        server.process.terminate()
        _, errors = game.process.communicate(timeout=30)
        self.assertEqual(game.process.returncode, 1, errors)
        self.assertEqual(errors, b"ailen: lost the connection to the display\n")


if __name__ == "__main__":
    unittest.main()
