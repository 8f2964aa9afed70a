"""A long prompt watched in the page: the Level 2 prompt of a recording typed with 1000 keys
(Tabs, refused commas, Backspaces) types in about a second and ends on the whole line, the
picture ailen-replay gives (tests/replay/long_prompt.png).

Run after scripts/web with:
cd tests && /usr/bin/python3 -m unittest -v web.test_long_prompt
"""

import os
import unittest

from harness.page_fixture import link_to
from harness.pictures import png_picture, rows_differing
from harness.recording_fixture import ENDED_LINE_ROWS, GOLDEN, RecordingFixture


class LongPromptTest(RecordingFixture):
    def test_a_watched_prompt_of_1000_keys_ends_on_the_whole_line(self):
        with open(os.path.join(GOLDEN, "long_prompt.recording"), "rb") as file:
            self.watch_link(link_to(self.server, file.read()))
        picture = self.wait_for_watch_end(self.browser)
        golden = png_picture(os.path.join(GOLDEN, "long_prompt.png"))
        self.assertEqual(rows_differing(picture, golden, ENDED_LINE_ROWS), [])
        self.assertEqual(self.browser.console_errors(), [])


if __name__ == "__main__":
    unittest.main()
