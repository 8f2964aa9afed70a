"""Refused starts, the same for every system: a start refused for its command line writes
nothing, and every file it names is as it was.

Both programs check every file they are told to write before they create or empty any of them.
Each case names one output that cannot be written (or, for the replay tool, a pictures folder
that is not there) beside the other outputs, which name files that already hold something; the
refused start must end with status 2 and one line naming the bad path, and leave each of those
files byte for byte as it was.

RefusedStartCases holds the cases; a test case class mixes it in and says how its system runs a
program and names a path (e2e.test_refused_start for Linux, windows.test_window under Wine).
"""

import os
import shutil
import tempfile

# The outputs each program writes, and the folder options that it must be able to enter.
OUTPUTS = {
    "ailen": ["--trace", "--record"],
    "ailen-replay": ["--trace", "--record", "--screenshot"],
}
# Ways a path cannot be written: its folder is missing, or it is a folder.
UNWRITABLE = {
    "in a missing folder": lambda folder: os.path.join(folder, "no-such-folder", "file"),
    "a folder": lambda folder: folder,
}


class RefusedStartCases:
    """The cases, for a unittest.TestCase that provides:

    run_program(program, arguments): runs "ailen" or "ailen-replay" with `arguments` in
        self.folder, with no display, to its end; returns what subprocess.run does, with
        standard output and error as text.
    named(path): how the program is told a path of this machine (the path itself unless the
        program runs in another system's view of the files).
    """

    def named(self, path):
        return path

    def setUp(self):
        super().setUp()
        self.folder = tempfile.mkdtemp(prefix="ailen-refused-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def existing_files(self, options):
        """A file holding something for each option; {option: (path, content)}."""
        files = {}
        for option in options:
            path = os.path.join(self.folder, option.strip("-") + ".kept")
            content = f"what the player had in {path} before\n".encode()
            with open(path, "wb") as file:
                file.write(content)
            files[option] = (path, content)
        return files

    def run_refused(self, program, arguments):
        # A replay that was wrongly let start ends after a few frames rather than a whole game.
        if program == "ailen-replay":
            arguments = ["--frames", "5", *arguments]
        return self.run_program(program, arguments)

    def assert_refused(self, result, bad_path, kept):
        self.assertEqual(result.returncode, 2, result.stderr)
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertIn(f"'{bad_path}'", lines[0])
        self.assertEqual(result.stdout, "")
        for path, content in kept.values():
            with open(path, "rb") as file:
                self.assertEqual(file.read(), content, f"{path} was changed")
        self.assertEqual(sorted(os.listdir(self.folder)),
                         sorted(os.path.basename(path) for path, _ in kept.values()),
                         "a refused start created a file")

    def kept_arguments(self, kept):
        arguments = []
        for option, (path, _) in kept.items():
            arguments += [option, self.named(path)]
        return arguments

    def test_an_output_that_cannot_be_written_leaves_every_other_file_as_it_was(self):
        for program, outputs in OUTPUTS.items():
            for bad_option in outputs:
                for how, make_path in UNWRITABLE.items():
                    with self.subTest(program=program, option=bad_option, path=how):
                        kept = self.existing_files(o for o in outputs if o != bad_option)
                        bad_path = self.named(make_path(self.folder))
                        arguments = [bad_option, bad_path, *self.kept_arguments(kept)]
                        self.assert_refused(self.run_refused(program, arguments), bad_path, kept)
                        for path, _ in kept.values():
                            os.remove(path)

    def test_the_files_a_refused_start_created_are_removed_again(self):
        # The other outputs name files that do not exist yet, opened (and so created) before the
        # bad one: the refused start removes them.
        for program, outputs in OUTPUTS.items():
            for bad_option in outputs[1:]:
                with self.subTest(program=program, option=bad_option):
                    bad_path = self.named(UNWRITABLE["in a missing folder"](self.folder))
                    arguments = [bad_option, bad_path]
                    for option in outputs:
                        if option != bad_option:
                            arguments += [option,
                                          self.named(os.path.join(self.folder, option.strip("-")))]
                    self.assert_refused(self.run_refused(program, arguments), bad_path, {})

    def test_a_missing_pictures_folder_leaves_every_output_as_it_was(self):
        kept = self.existing_files(OUTPUTS["ailen-replay"])
        missing = self.named(os.path.join(self.folder, "no-pictures"))
        arguments = ["--assets", missing, *self.kept_arguments(kept)]
        self.assert_refused(self.run_refused("ailen-replay", arguments), missing, kept)

    def test_a_recording_that_cannot_be_watched_leaves_the_trace_as_it_was(self):
        # A watched game is not recorded again, so the trace is its one output.
        kept = self.existing_files(["--trace"])
        missing = self.named(os.path.join(self.folder, "no-such.recording"))
        arguments = ["--watch", missing, *self.kept_arguments(kept)]
        self.assert_refused(self.run_refused("ailen", arguments), missing, kept)
