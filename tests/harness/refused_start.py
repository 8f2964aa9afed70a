"""Refused starts, the same for every system: a start refused for its command line writes
nothing, and every file it names is as it was.

Both programs check every file they are told to write before they create or empty any of them.
Each case names one output that cannot be written (or, for the replay tool, a pictures folder
that is not there) beside the other outputs, which name files that already hold something; the
refused start must end with status 2 and one line naming the bad path, and leave each of those
files byte for byte as it was.

The same holds when an output is one of the inputs (the recording, the watched recording, the key
script) or two outputs are one file, however it is spelled: the same name, ./name, a symbolic
link, a hard link, or "-" (standard output) twice. The line then names both options.

An input past the size limit of a recording or key script (a device that never ends, a file a
byte too long) is refused too, read no further than the limit, in one line that names it.

RefusedStartCases holds the cases; a test case class mixes it in and says how its system runs a
program and names a path (e2e.test_refused_start for Linux, windows.test_window under Wine).
WindowsNameCases adds what only Windows spells: another case, trailing dots and blanks, a
backslash, and the device names.
"""

import math
import os
import re
import shutil
import tempfile

from harness import REPO

# A whole game recorded, and a key script: inputs that are good, so that a start refused with
# them is refused for its outputs.
RECORDING = os.path.join(REPO, "tests", "replay", "win.recording")
KEYS = b"1 a\n2 s\n"
# The most bytes a recording or key script may hold, as the programs' facts define it, and how a
# refusal names it.
with open(os.path.join(REPO, "app", "options", "program_facts.h"), encoding="utf-8") as header:
    RECORDING_LIMIT = math.prod(int(factor) for factor in re.search(
        r"kRecordingLimit = ([\d *]+);", header.read()).group(1).split("*"))
PAST_THE_LIMIT = f"is larger than {RECORDING_LIMIT // (1024 * 1024)} MiB"
# A recording that holds nothing wrong until it goes past the limit, by a byte, within its last
# line: its frame lines read as a key script's too.
START = b"# ailen recording 1\n# seed 9\n"
LINES = (RECORDING_LIMIT + 1 - len(START) - len(b"1 ")) // len(b"1 w\n")
TOO_LARGE = START + b"1 w\n" * LINES + b"1 " + \
    b"w" * (RECORDING_LIMIT + 1 - len(START) - 4 * LINES - 2)
# A name with an ESC and what a terminal would take for a colour, and how a message shows it.
NAME_WITH_ESCAPE = "a\x1b[31mb"
NAME_SHOWN = "a\\x1b[31mb"

# The outputs each program writes, and the folder options that it must be able to enter.
OUTPUTS = {
    "ailen": ["--trace", "--record"],
    "ailen-replay": ["--trace", "--record", "--screenshot", "--soundtrack"],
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

    # Same-file starts: (program, arguments), in a folder that holds the recording R with its
    # symbolic link L and hard link H, the key script K and a trace T. Each is refused for the
    # two options it names.
    SAME_FILE = [
        ("ailen", ["--watch", "R", "--trace", "R"]),
        ("ailen", ["--watch", "R", "--trace", "./R"]),
        ("ailen", ["--watch", "L", "--trace", "R"]),
        ("ailen", ["--watch", "R", "--trace", "H"]),
        ("ailen", ["--trace", "T", "--record", "T"]),
        ("ailen", ["--trace", "T", "--record", "./T"]),
        ("ailen", ["--trace", "-", "--record", "-"]),
        ("ailen-replay", ["--recording", "R", "--trace", "R"]),
        ("ailen-replay", ["--recording", "R", "--record", "./R"]),
        ("ailen-replay", ["--recording", "R", "--screenshot", "L"]),
        ("ailen-replay", ["--recording", "R", "--trace", "H"]),
        ("ailen-replay", ["--keys", "K", "--trace", "K"]),
        ("ailen-replay", ["--keys", "K", "--record", "./K"]),
        ("ailen-replay", ["--trace", "T", "--record", "T"]),
        ("ailen-replay", ["--trace", "T", "--screenshot", "./T"]),
        ("ailen-replay", ["--record", "L", "--screenshot", "H"]),
        ("ailen-replay", ["--trace", "-", "--record", "-"]),
        ("ailen-replay", ["--record", "-", "--screenshot", "-"]),
        ("ailen-replay", ["--recording", "R", "--soundtrack", "H"]),
        ("ailen-replay", ["--trace", "T", "--soundtrack", "./T"]),
    ]

    def same_file_folder(self):
        """The files of SAME_FILE in self.folder; {path: content}. Links that this system cannot
        make are left out, and so are the cases that name them."""
        with open(RECORDING, "rb") as file:
            recording = file.read()
        files = {"R": recording, "K": KEYS, "T": b"a trace the player kept\n"}
        for name, content in files.items():
            with open(os.path.join(self.folder, name), "wb") as file:
                file.write(content)
        for name, link in [("L", os.symlink), ("H", os.link)]:
            try:
                link(os.path.join(self.folder, "R"), os.path.join(self.folder, name))
                files[name] = recording
            except OSError:
                pass
        return {os.path.join(self.folder, name): content for name, content in files.items()}

    def assert_one_line(self, result, *parts):
        """Status 2, nothing on standard output, and one line on standard error that holds each
        of `parts`."""
        self.assertEqual(result.returncode, 2, result.stderr)
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        for part in parts:
            self.assertIn(part, lines[0])
        self.assertEqual(result.stdout, "")

    def assert_refused_naming(self, result, options, kept):
        """Refused in one line that names each of `options`; every file as it was, none
        added."""
        self.assert_one_line(result, *options)
        for path, content in kept.items():
            with open(path, "rb") as file:
                self.assertEqual(file.read(), content, f"{path} was changed")
        self.assertEqual(sorted(os.listdir(self.folder)),
                         sorted(os.path.basename(path) for path in kept),
                         "a refused start created a file")

    def test_an_output_that_is_an_input_or_another_output_is_refused(self):
        for program, arguments in self.SAME_FILE:
            # Made again for each case, so that one case's fault does not show in the next.
            for name in os.listdir(self.folder):
                os.remove(os.path.join(self.folder, name))
            kept = self.same_file_folder()
            names = {os.path.basename(path) for path in kept}
            if any(name in ("L", "H") and name not in names for name in arguments):
                continue
            with self.subTest(program=program, arguments=arguments):
                options = [a for a in arguments if a.startswith("--")]
                self.assert_refused_naming(self.run_refused(program, arguments), options, kept)

    def test_distinct_files_are_written(self):
        self.same_file_folder()
        outputs = {"--trace": "trace.txt", "--record": "again.txt", "--screenshot": "end.png",
                   "--soundtrack": "sound.wav"}
        arguments = ["--recording", "R"]
        for option, name in outputs.items():
            arguments += [option, name]
        result = self.run_program("ailen-replay", arguments)
        self.assertEqual(result.returncode, 0, result.stderr)
        for name in outputs.values():
            self.assertGreater(os.path.getsize(os.path.join(self.folder, name)), 0, name)
        # The game replayed is the game recorded.
        with open(os.path.join(self.folder, "again.txt"), "rb") as again, \
                open(RECORDING, "rb") as recorded:
            self.assertEqual(again.read(), recorded.read())

    def test_a_recording_to_standard_output_is_the_recording_alone(self):
        self.same_file_folder()
        for arguments in [[], ["--trace", "trace.txt"]]:
            with self.subTest(arguments=arguments):
                made = self.run_program("ailen-replay", ["--recording", "R", "--frames", "40",
                                                         "--record", "-", *arguments])
                self.assertEqual(made.returncode, 0, made.stderr)
                copy = os.path.join(self.folder, "copy.txt")
                with open(copy, "w", newline="") as file:
                    file.write(made.stdout)
                replayed = self.run_program("ailen-replay", ["--recording", "copy.txt"])
                self.assertEqual(replayed.returncode, 0, replayed.stderr)
                self.assertEqual(replayed.stdout, "# end closed\n")
                if not arguments:
                    self.assertIn("# end frames", made.stderr)

    # (program, input option, path or None for a file a byte past the limit, the outputs it
    # comes with): devices that never end, and the file, as each input that is read.
    PAST_LIMIT = [
        ("ailen", "--watch", "/dev/zero", ["--trace"]),
        ("ailen", "--watch", None, ["--trace"]),
        ("ailen-replay", "--recording", "/dev/zero", OUTPUTS["ailen-replay"]),
        ("ailen-replay", "--recording", None, OUTPUTS["ailen-replay"]),
        ("ailen-replay", "--keys", "/dev/zero", OUTPUTS["ailen-replay"]),
        ("ailen-replay", "--keys", "/dev/urandom", OUTPUTS["ailen-replay"]),
        ("ailen-replay", "--keys", None, OUTPUTS["ailen-replay"]),
    ]

    def test_an_input_past_the_size_limit_is_refused(self):
        too_large = os.path.join(self.folder, "too-large.txt")
        self.assertEqual(len(TOO_LARGE), RECORDING_LIMIT + 1)
        with open(too_large, "wb") as file:
            file.write(TOO_LARGE)
        for program, option, path, outputs in self.PAST_LIMIT:
            with self.subTest(program=program, option=option, path=path):
                kept = self.existing_files(outputs)
                named = self.named(path or too_large)
                result = self.run_refused(program,
                                          [option, named, *self.kept_arguments(kept)])
                self.assert_refused_naming(
                    result, [named, PAST_THE_LIMIT],
                    {too_large: TOO_LARGE, **{path: content for path, content in kept.values()}})
                for kept_path, _ in kept.values():
                    os.remove(kept_path)

    def test_control_bytes_of_a_path_are_shown_escaped(self):
        for program in OUTPUTS:
            with self.subTest(program=program):
                result = self.run_refused(program, ["--trace", NAME_WITH_ESCAPE,
                                                    "--record", NAME_WITH_ESCAPE])
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertNotIn("\x1b", result.stderr)
                self.assertIn(NAME_SHOWN, result.stderr)
                self.assertEqual(os.listdir(self.folder), [])


class WindowsNameCases:
    """What only Windows spells, for a RefusedStartCases test under Wine: one file by other
    names, and names that are devices rather than files."""

    # (spelling of w/rec.txt as an output, relative to the folder); the recording is named as
    # Windows names it.
    SPELLINGS = ["w\\REC.TXT", "w\\rec.txt.", "w\\rec.txt   ", "w\\rec.txt", "W/Rec.Txt. . "]
    DEVICES = ["aux.txt", "w\\COM1", "CON", "nul", "w\\lpt9.log", "Prn.tar.gz", "com3  .txt"]

    def test_another_spelling_of_an_input_is_the_input(self):
        os.makedirs(os.path.join(self.folder, "w"))
        recording = os.path.join(self.folder, "w", "rec.txt")
        shutil.copy(RECORDING, recording)
        with open(RECORDING, "rb") as file:
            kept = {recording: file.read()}
        for spelling in self.SPELLINGS:
            for option in OUTPUTS["ailen-replay"]:
                with self.subTest(spelling=spelling, option=option):
                    arguments = ["--recording", self.named(recording), option, spelling]
                    result = self.run_refused("ailen-replay", arguments)
                    self.assert_one_line(result, "--recording", option, "the same file")
                    with open(recording, "rb") as file:
                        self.assertEqual(file.read(), kept[recording])
                    self.assertEqual(os.listdir(os.path.join(self.folder, "w")), ["rec.txt"])

    def test_a_device_name_is_no_output(self):
        os.makedirs(os.path.join(self.folder, "w"))
        for program, outputs in OUTPUTS.items():
            for option in outputs:
                for device in self.DEVICES:
                    with self.subTest(program=program, option=option, device=device):
                        result = self.run_refused(program, [option, device])
                        self.assert_one_line(result, "names the device")
                        self.assertEqual(os.listdir(os.path.join(self.folder, "w")), [])
