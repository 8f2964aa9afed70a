"""The window tests' screenshots on a busy machine: a try that stalls is tried again within the
caller's deadline, and only a failure, or a deadline passed, fails the test. `import` is a fake
here, first on the PATH, that stalls or fails as each case says.

Run from tests/ with python3 -m unittest -v e2e.test_screenshots
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest
from unittest import mock

from harness import x_server

# Counts its tries in $TRIES, stalls in the first $STALLS, then fails if $FAIL is set or prints a
# picture two pixels wide: red, then green.
FAKE_IMPORT = r"""#!/bin/sh
tries=$(( $(cat "$TRIES" 2>/dev/null || echo 0) + 1 ))
echo "$tries" >"$TRIES"
if [ "$tries" -le "$STALLS" ]; then exec sleep 1000; fi
if [ -n "$FAIL" ]; then echo "import: unable to read X window image" >&2; exit 1; fi
printf 'P6\n2 1\n255\n\377\0\0\0\377\0'
"""


class ScreenshotTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.mkdtemp(prefix="ailen-fake-import-")
        self.addCleanup(shutil.rmtree, folder, True)
        fake = os.path.join(folder, "import")
        with open(fake, "w") as script:
            script.write(FAKE_IMPORT)
        os.chmod(fake, 0o755)
        self.tries = os.path.join(folder, "tries")
        self.env = dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"],
                        TRIES=self.tries)
        # Short tries keep the stalls short; each further try still doubles, so a busy machine
        # that is slow to start even the fake gets its picture.
        patch = mock.patch.object(x_server, "FIRST_TRY_SECONDS", 0.2)
        patch.start()
        self.addCleanup(patch.stop)

    def tries_made(self):
        with open(self.tries) as tries:
            return int(tries.read())

    def test_a_stalled_try_is_tried_again_and_a_failure_is_not(self):
        cases = [
            ("stalls once, then comes", {"STALLS": "1", "FAIL": ""}, 30, None),
            ("stalls past the deadline", {"STALLS": "1000", "FAIL": ""}, 1, AssertionError),
            ("fails", {"STALLS": "0", "FAIL": "1"}, 30, subprocess.CalledProcessError),
        ]
        for what, how, seconds, refusal in cases:
            with self.subTest(what):
                if os.path.exists(self.tries):
                    os.remove(self.tries)
                env = dict(self.env, **how)
                deadline = time.monotonic() + seconds
                if refusal is None:
                    picture = x_server.take_screenshot(env, 1, deadline)
                    self.assertEqual((picture.width, picture.height), (2, 1))
                    self.assertEqual((picture.pixel(0, 0), picture.pixel(1, 0)),
                                     ((255, 0, 0), (0, 255, 0)))
                    self.assertGreaterEqual(self.tries_made(), 2)
                else:
                    with self.assertRaises(refusal):
                        x_server.take_screenshot(env, 1, deadline)
                    if refusal is subprocess.CalledProcessError:
                        self.assertEqual(self.tries_made(), 1, "a failure was tried again")


if __name__ == "__main__":
    unittest.main()
