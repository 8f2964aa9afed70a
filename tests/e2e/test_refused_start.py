"""A start refused for its command line writes nothing: every file it names is as it was.

The cases are harness.refused_start's, which the Windows programs meet too (windows.test_window):
each names one output that cannot be written (or, for the replay tool, a pictures folder that is
not there) beside the other outputs, which name files that already hold something; the refused
start must end with status 2 and one line naming the bad path, and leave each of those files byte
for byte as it was. The game runs without a display: a start that got as far as its window would
fail in another way.

Run from tests/ with AILEN=/path/to/ailen AILEN_REPLAY=/path/to/ailen-replay
python3 -m unittest -v e2e.test_refused_start
"""

import os
import subprocess
import unittest

from harness import REPO
from harness.refused_start import RefusedStartCases

EXECUTABLE = os.environ.get("AILEN", os.path.join(REPO, "build", "release", "app", "ailen"))
REPLAY = os.environ.get("AILEN_REPLAY", os.path.join(os.path.dirname(EXECUTABLE), "ailen-replay"))


class RefusedStartTest(RefusedStartCases, unittest.TestCase):
    def run_program(self, program, arguments):
        executable = EXECUTABLE if program == "ailen" else REPLAY
        environment = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        return subprocess.run([executable, *arguments], cwd=self.folder, env=environment,
                              capture_output=True, text=True, timeout=30)


if __name__ == "__main__":
    unittest.main()
