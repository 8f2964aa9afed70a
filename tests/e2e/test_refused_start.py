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

import fcntl
import os
import subprocess
import unittest

from harness import REPO
from harness.refused_start import RECORDING, RefusedStartCases

EXECUTABLE = os.environ.get("AILEN", os.path.join(REPO, "build", "release", "app", "ailen"))
REPLAY = os.environ.get("AILEN_REPLAY", os.path.join(os.path.dirname(EXECUTABLE), "ailen-replay"))


class RefusedStartTest(RefusedStartCases, unittest.TestCase):
    def run_program(self, program, arguments, text=True, **how):
        executable = EXECUTABLE if program == "ailen" else REPLAY
        environment = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        return subprocess.run([executable, *arguments], cwd=self.folder, env=environment,
                              capture_output=True, text=text, timeout=30, **how)

    def test_a_file_that_cannot_be_emptied_is_found_before_any_is_emptied(self):
        # A memory file sealed against shrinking, named through /proc/self/fd: it opens to write,
        # but emptying it fails. It comes after the trace, which must keep what it held.
        for program in ["ailen", "ailen-replay"]:
            with self.subTest(program=program):
                kept = self.existing_files(["--trace"])
                sealed = os.memfd_create("kept", os.MFD_ALLOW_SEALING)
                self.addCleanup(os.close, sealed)
                os.write(sealed, b"what the player had in memory\n")
                fcntl.fcntl(sealed, fcntl.F_ADD_SEALS, fcntl.F_SEAL_SHRINK)
                path = f"/proc/self/fd/{sealed}"
                arguments = ["--frames", "5"] if program == "ailen-replay" else []
                arguments += [*self.kept_arguments(kept), "--record", path]
                result = self.run_program(program, arguments, pass_fds=[sealed])
                self.assert_refused(result, path, kept)
                self.assertIn("Operation not permitted", result.stderr)
                self.assertEqual(os.pread(sealed, 100, 0), b"what the player had in memory\n")
                for path, _ in kept.values():
                    os.remove(path)

    def test_outputs_may_share_a_device_that_keeps_nothing(self):
        # The null device and the terminal hold nothing to lose, so they are no one file.
        for program in ["ailen", "ailen-replay"]:
            with self.subTest(program=program):
                arguments = ["--trace", "/dev/null", "--record", "/dev/null"]
                result = self.run_refused(program, arguments)
                self.assertNotIn("same file", result.stderr)
                # ailen gets as far as its window, which has no display here.
                self.assertEqual(result.returncode, 0 if program == "ailen-replay" else 1,
                                 result.stderr)

    def test_a_screenshot_to_standard_output_is_the_picture_alone(self):
        arguments = ["--recording", RECORDING, "--frames", "30"]
        to_file = self.run_program("ailen-replay", [*arguments, "--screenshot", "end.png"])
        self.assertEqual(to_file.returncode, 0, to_file.stderr)
        to_stdout = self.run_program("ailen-replay", [*arguments, "--screenshot", "-"], text=False)
        self.assertEqual(to_stdout.returncode, 0, to_stdout.stderr)
        with open(os.path.join(self.folder, "end.png"), "rb") as file:
            self.assertEqual(to_stdout.stdout, file.read())
        self.assertIn(b"# end frames", to_stdout.stderr)


if __name__ == "__main__":
    unittest.main()
