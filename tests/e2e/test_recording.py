"""Recordings as a player makes and watches them: a game played with real keys in a real window
replays headless to the same trace and picture, and plays back in the window.

Run from tests/ with AILEN=/path/to/ailen AILEN_REPLAY=/path/to/ailen-replay
python3 -m unittest -v e2e.test_recording
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import REPO
from harness.game import copy_game_without
from harness.game_fixture import SEED, GameFixture
from harness.pictures import png_picture, rows_differing

EXECUTABLE = os.environ.get("AILEN", os.path.join(REPO, "build", "release", "app", "ailen"))
REPLAY = os.environ.get("AILEN_REPLAY", os.path.join(os.path.dirname(EXECUTABLE), "ailen-replay"))
ENDED_LINE = "The recording has ended. Press Enter to close."


def replay(*arguments):
    return subprocess.run([REPLAY, *arguments], capture_output=True, text=True, timeout=120)


class RecordingTest(GameFixture):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="ailen-recording-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def start_with(self, *arguments, executable=EXECUTABLE, stdout=subprocess.DEVNULL):
        """The game with `arguments`, started in the test's folder; its window."""
        self.note(f"a game was started with: {' '.join(arguments)}")
        process = subprocess.Popen([executable, *arguments], cwd=self.folder,
                                   env=self.server.env, stdout=stdout, stderr=subprocess.PIPE)
        self.addCleanup(self.stop, process)
        return process, self.server.wait_for_window("^Untitled$")

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.kill()
        process.wait()
        process.stderr.close()

    def screenshots(self, window, timeout):
        """Screenshots of the window until `timeout` seconds have passed."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            yield self.server.screenshot(window, deadline)
            time.sleep(0.05)

    def steady_picture(self, window, timeout=30):
        """A screenshot once two in a row are the same: the game holds, the window has caught up."""
        last = None
        for picture in self.screenshots(window, timeout):
            if last is not None and picture.rgb == last.rgb:
                return picture
            last = picture
            time.sleep(0.2)
        raise AssertionError("the window never held still")

    def wait_for_screen(self, window, test, timeout=30):
        for picture in self.screenshots(window, timeout):
            if test(picture):
                return picture
        raise AssertionError("the expected screen did not come")

    def test_a_game_played_in_the_window_replays_to_its_trace_and_its_last_picture(self):
        # Whatever the alien does: the replay must follow it exactly, so the game need not be
        # steered away from chance. 20 frames a second leaves every key to a frame of its own.
        # The display's cycle, steady or at once, changes nothing of the game.
        for cycle in ((), ("--low-latency",)):
            with self.subTest(cycle=cycle):
                self.play_and_replay(cycle)

    def play_and_replay(self, cycle):
        name = "low-latency" if cycle else "steady"
        recording, trace = self.path(f"{name}.txt"), self.path(f"{name}.trace")
        process, window = self.start_with("--fps", "20", "--seed", SEED, "--record", recording,
                                          "--trace", trace, *cycle)
        self.wait_for_screen(window, lambda p: p.text_at(1, 1, "Level 1") and p.text_at(2, 1, "? "))
        self.server.type_text(window, "go")
        self.server.press(window, "Return", *["x"] * 6, "s")
        time.sleep(1)
        self.server.press(window, "d", "d", "s", "a")
        time.sleep(1)
        # Pause holds the game and the picture; closing then ends it as it stands.
        self.server.press(window, "Pause")
        window_picture = self.steady_picture(window)
        self.server.close_window(window)
        self.assertEqual(process.wait(timeout=10), 0, process.stderr.read())

        with open(recording) as recorded:
            lines = recorded.read().splitlines()
        self.assertEqual(lines[0], "# ailen recording 1")
        self.assertIn("# prompt 0 go\\r", lines)
        frame_keys = "".join(line.split(" ", 1)[1] for line in lines if not line.startswith("#"))
        self.assertEqual(sorted(frame_keys), sorted("xxxxxxsddsa"))
        self.assertTrue(lines[-1].startswith("# end closed frames "), lines[-1])

        with open(trace, "rb") as live:
            live_trace = live.read()
        # From (200, 200), six steps down, two right and one back.
        last_row = [row for row in live_trace.splitlines() if row[:1].isdigit()][-1]
        self.assertEqual(last_row.split(b",")[1:3], [b"205", b"230"], "where the ship ended")

        screenshot = self.path(f"{name}.png")
        played = replay("--recording", recording, "--trace", self.path(f"{name}.replay"),
                        "--screenshot", screenshot)
        self.assertEqual(played.returncode, 0, played.stderr)
        with open(self.path(f"{name}.replay"), "rb") as replayed:
            self.assertEqual(live_trace, replayed.read())
        self.assertTrue(live_trace.endswith(b"\n# end closed\n"))
        self.assertEqual(rows_differing(window_picture, png_picture(screenshot)), [])

    def test_a_game_closed_while_the_error_dialog_waits_is_recorded_without_its_answer(self):
        folder = tempfile.mkdtemp(prefix="ailen-missing-")
        self.addCleanup(shutil.rmtree, folder, True)
        game = copy_game_without(EXECUTABLE, "ailen.png", folder)
        process, window = self.start_with("--seed", SEED, "--record", "game.txt", "--trace",
                                          "game.trace", executable=game)
        self.wait_for_screen(window, lambda p: p.text_at(1, 1, "Level 1") and p.text_at(2, 1, "? "))
        self.server.press(window, "Return")
        # Yes to the first dialog; the next frame that draws the alien asks again, and the game
        # is closed while that dialog waits.
        first = self.server.wait_for_window("^Unhandled Error")
        self.server.press(first, "y")
        self.server.wait_for_window("^Unhandled Error", besides=[first])
        self.server.close_window(window)
        self.assertEqual(process.wait(timeout=10), 0, process.stderr.read())
        self.assertEqual(self.server.find_windows("^Unhandled Error"), [])

        with open(self.path("game.txt")) as recording:
            lines = recording.read().splitlines()
        self.assertEqual([line for line in lines if line.startswith("# answer")], ["# answer yes"],
                         "the recording holds an answer the player never gave")
        self.assertRegex(lines[-1], r"^# end closed frames [0-9]+ errors 2 levels 1 shown ")
        played = replay("--assets", folder, "--recording", self.path("game.txt"), "--trace",
                        self.path("replay.trace"))
        self.assertEqual(played.returncode, 0, played.stderr)
        with open(self.path("game.trace"), "rb") as live, \
                open(self.path("replay.trace"), "rb") as replayed:
            live_trace = live.read()
            self.assertEqual(live_trace, replayed.read())
        self.assertEqual(live_trace.count(b"\n# error 258 Invalid handle\n"), 2)
        self.assertTrue(live_trace.endswith(b"\n# end closed\n"))

    def test_a_recording_or_trace_that_cannot_be_written_in_full_ends_with_status_1(self):
        cases = [
            ("--record", "ailen: the recording could not be written in full\n"),
            ("--trace", "ailen: the trace could not be written in full\n"),
        ]
        for option, message in cases:
            with self.subTest(option):
                # /dev/full opens, as a full disk's file does, and refuses every write.
                process, window = self.start_with("--seed", SEED, option, "/dev/full")
                self.wait_for_screen(window, lambda p: p.text_at(1, 1, "Level 1"))
                self.server.close_window(window)
                self.assertEqual(process.wait(timeout=10), 1)
                self.assertEqual(process.stderr.read().decode(), message)

    def test_a_trace_whose_reader_has_gone_ends_with_status_1_and_not_by_a_signal(self):
        # The end line is written when the game is closed, after the reader has gone: the write
        # fails, and the game says so rather than being killed by SIGPIPE without a word.
        process, window = self.start_with("--seed", SEED, "--trace", "-", stdout=subprocess.PIPE)
        self.wait_for_screen(window, lambda p: p.text_at(1, 1, "Level 1"))
        process.stdout.close()
        self.server.close_window(window)
        self.assertEqual(process.wait(timeout=10), 1)
        self.assertEqual(process.stderr.read().decode(),
                         "ailen: the trace could not be written in full\n")

    def test_watching_plays_the_recording_whatever_is_pressed_and_enter_closes_it(self):
        made = replay("--seed", "9", "--keys", os.path.join(REPO, "tests", "replay", "win.keys"),
                      "--frames", "40", "--record", self.path("game.txt"), "--screenshot",
                      self.path("frame_40.png"))
        self.assertEqual(made.returncode, 0, made.stderr)
        # At 20 frames a second the 40 frames take two seconds, time for keys to come while the
        # recording plays; they steer nothing: the watched game ends as the recorded one did.
        # (An Enter would close the window if it came after the end, so none is pressed here.)
        process, window = self.start_with("--watch", "game.txt", "--fps", "20")
        self.server.press(window, "w", "w", "d", "s")
        picture = self.wait_for_screen(window, lambda p: p.text_at(25, 1, ENDED_LINE))
        self.assertIsNone(process.poll())
        line_rows = range(24 * 16, 25 * 16)
        self.assertEqual(rows_differing(picture, png_picture(self.path("frame_40.png")),
                                        skip_rows=line_rows), [])
        self.server.press(window, "Return")
        self.assertEqual(process.wait(timeout=10), 0, process.stderr.read())

    def test_a_watch_ends_on_the_picture_its_player_saw_last(self):
        # Closed in frame 501 before it handed over frame 500's picture (shown 499): the player saw
        # frame 499, and frame 500 moved the alien.
        goldens = os.path.join(REPO, "tests", "replay")
        seen = png_picture(os.path.join(goldens, "game_over_frame_499.png"))
        unseen = png_picture(os.path.join(goldens, "game_over_frame_500.png"))
        line_rows = range(24 * 16, 25 * 16)
        self.assertNotEqual(rows_differing(seen, unseen, skip_rows=line_rows), [])
        process, window = self.start_with(
            "--watch", os.path.join(goldens, "closed_in_play.recording"), "--fps", "500")
        picture = self.wait_for_screen(window, lambda p: p.text_at(25, 1, ENDED_LINE))
        self.assertEqual(rows_differing(picture, seen, skip_rows=line_rows), [])
        self.server.press(window, "Return")
        self.assertEqual(process.wait(timeout=10), 0, process.stderr.read())

    def test_a_watched_prompt_of_1000_keys_ends_on_the_whole_line(self):
        # The Level 2 prompt typed with Tabs, refused commas and Backspaces, then closed: the
        # watch types it faster than it was typed and ends on the picture ailen-replay gives.
        goldens = os.path.join(REPO, "tests", "replay")
        process, window = self.start_with(
            "--watch", os.path.join(goldens, "long_prompt.recording"), "--fps", "500")
        picture = self.wait_for_screen(window, lambda p: p.text_at(25, 1, ENDED_LINE))
        line_rows = range(24 * 16, 25 * 16)
        self.assertEqual(rows_differing(picture, png_picture(os.path.join(goldens,
                                                                          "long_prompt.png")),
                                        skip_rows=line_rows), [])
        self.server.press(window, "Return")
        self.assertEqual(process.wait(timeout=10), 0, process.stderr.read())

    def test_a_bad_recording_is_refused_before_any_window(self):
        with open(self.path("cut.txt"), "w") as cut:
            cut.write("# ailen recording 1\n# seed 9\n3 s")
        result = subprocess.run([EXECUTABLE, "--watch", "cut.txt"], cwd=self.folder,
                                env=self.server.env, capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr,
                         "ailen: cut.txt: the recording is cut short: its last line is unfinished\n")
        self.assertEqual(self.server.find_windows("^Untitled$"), [])
        with open(self.path("cut.txt")) as cut:
            self.assertEqual(cut.read(), "# ailen recording 1\n# seed 9\n3 s")


if __name__ == "__main__":
    unittest.main()
