"""The game's live sound as a player hears it: through SDL's disk driver, which writes what it
would play to a file, a watched recording sounds where its soundtrack from ailen-replay does; with
no device the game plays on as it would without --sound.

Run from tests/ with AILEN=/path/to/ailen AILEN_REPLAY=/path/to/ailen-replay
python3 -m unittest -v e2e.test_sound
"""

import os
import shutil
import struct
import subprocess
import tempfile
import time

from harness import REPO
from harness.game_fixture import SEED, SLOW, GameFixture, heads_up_line_shown, notice_shown

EXECUTABLE = os.environ.get("AILEN", os.path.join(REPO, "build", "release", "app", "ailen"))
REPLAY = os.environ.get("AILEN_REPLAY", os.path.join(os.path.dirname(EXECUTABLE), "ailen-replay"))
ENDED_LINE = "The recording has ended. Press Enter to close."
RATE = 48000
PACE = 50  # frames a second: a frame of 20 ms, long beside the device's buffer of 10.7 ms
SAMPLES_PER_FRAME = RATE // PACE
# Silence before a sound that makes it a new one: every sound here ends long before the next.
QUIET_SAMPLES = RATE // 100


def replay(*arguments):
    return subprocess.run([REPLAY, *arguments], capture_output=True, text=True, timeout=120)


def samples_of(data):
    return struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])


def onsets(samples):
    """Where each sound starts: a sample that is not silent after QUIET_SAMPLES that are."""
    found, quiet = [], QUIET_SAMPLES
    for at, sample in enumerate(samples):
        if sample == 0:
            quiet += 1
            continue
        if quiet >= QUIET_SAMPLES:
            found.append(at)
        quiet = 0
    return found


def straight_line(xs, ys):
    """The least-squares line through the points: its slope and where it meets x = 0."""
    mean_x, mean_y = sum(xs) / len(xs), sum(ys) / len(ys)
    slope = (sum((x - mean_x) * (y - mean_y) for x, y in zip(xs, ys)) /
             sum((x - mean_x) ** 2 for x in xs))
    return slope, mean_y - slope * mean_x


class LiveSoundTest(GameFixture):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="ailen-sound-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def shots_recording(self):
        """Seed 37 with the ship parked where no beam starts and no shot hits: ten shots, each
        ended (50 frames) before the next is fired, so that each is a sound of its own."""
        with open(self.path("shots.keys"), "w") as keys:
            keys.write("1 xxxxxxxxxx\n")
            keys.writelines(f"{25 + 60 * shot} s\n" for shot in range(10))
        recorded = replay("--seed", SEED, "--keys", self.path("shots.keys"), "--frames", "640",
                          "--record", self.path("shots.recording"))
        self.assertEqual(recorded.returncode, 0, recorded.stderr)
        return self.path("shots.recording")

    def start_kept(self, *arguments, **how):
        """The game, its standard error kept in errors.txt."""
        errors = open(self.path("errors.txt"), "w")
        self.addCleanup(errors.close)
        return self.start(*arguments, stderr=errors, **how)

    def start_heard(self, driver, *arguments):
        """The game with --sound and SDL's audio driver `driver`; the disk driver writes to
        sound.raw."""
        prefix = ("env", f"SDL_AUDIODRIVER={driver}", f"SDL_DISKAUDIOFILE={self.path('sound.raw')}")
        return self.start_kept(*arguments, "--sound", command_prefix=prefix)

    def error_lines(self):
        with open(self.path("errors.txt")) as errors:
            return errors.read().splitlines()

    def watch_to_its_end(self, game):
        game.wait_for_screen(lambda p: p.text_at(25, 1, ENDED_LINE), timeout=60)
        self.server.press(game.window, "Return")
        self.assert_ends_with_status_zero(game)

    def test_a_watch_sounds_where_its_soundtrack_does(self):
        recording = self.shots_recording()
        soundtrack = replay("--recording", recording, "--fps", str(PACE), "--soundtrack",
                            self.path("soundtrack.wav"))
        self.assertEqual(soundtrack.returncode, 0, soundtrack.stderr)
        with open(self.path("soundtrack.wav"), "rb") as wav:
            expected = onsets(samples_of(wav.read()[44:]))
        game = self.start_heard("disk", "--watch", recording, "--fps", str(PACE))
        self.watch_to_its_end(game)
        with open(self.path("sound.raw"), "rb") as raw:
            heard = onsets(samples_of(raw.read()))
        # The level's start, then the ten shots.
        self.assertEqual(len(expected), 11, expected)
        self.assertEqual(len(heard), len(expected), heard)
        # The first sound comes before the prompt, which takes no time in a soundtrack; the shots
        # come after it. The disk driver sleeps whole milliseconds for each buffer, so its clock
        # runs a few per cent fast of the game's: the shots are compared on the straight line
        # through them, and each sounds within two frames of its place on it.
        slope, offset = straight_line(expected[1:], heard[1:])
        self.assertTrue(0.8 < slope < 1.25, slope)
        for expected_at, heard_at in zip(expected[1:], heard[1:]):
            off_by = abs(heard_at - (slope * expected_at + offset))
            self.assertLessEqual(off_by, 2 * SAMPLES_PER_FRAME,
                                 f"the shot of sample {expected_at} sounded {off_by:.0f} samples "
                                 "from its place")

    def test_without_a_device_the_game_plays_on_as_without_sound(self):
        recording = self.shots_recording()
        traces = {}
        for heard in (False, True):
            trace = self.path(f"heard_{heard}.trace")
            arguments = ("--watch", recording, "--fps", "1000", "--trace", trace)
            game = self.start_heard("none", *arguments) if heard else self.start_kept(*arguments)
            self.watch_to_its_end(game)
            with open(trace, "rb") as written:
                traces[heard] = written.read()
            lines = self.error_lines()
            if heard:
                self.assertEqual(lines, ["ailen: no sound: Audio target 'none' not available"])
            else:
                self.assertEqual(lines, [])
        self.assertEqual(traces[True], traces[False])
        self.assertFalse(os.path.exists(self.path("sound.raw")))

    def test_closed_while_it_sounds_the_game_ends_with_status_zero(self):
        # The level's start sounds before the prompt; a shot in play. Closed at the prompt and in
        # mid-shot, the device is closed with the game and its file holds whole samples.
        for at_prompt in (True, False):
            with self.subTest(at_prompt=at_prompt):
                game = self.start_heard("disk")
                if at_prompt:
                    game.wait_for_screen(lambda p: p.text_at(2, 1, "? "))
                else:
                    self.park_the_ship(game)
                    self.assert_shows(game, heads_up_line_shown, "the heads-up line")
                    self.server.press(game.window, "s")
                self.server.close_window(game.window)
                self.assert_ends_with_status_zero(game)
                with open(self.path("sound.raw"), "rb") as raw:
                    data = raw.read()
                self.assertEqual(len(data) % 2, 0)
                self.assertTrue(any(samples_of(data)), "nothing sounded")

    def test_f9_mutes_and_unmutes_with_a_notice(self):
        # The file grows as the device plays (in the C library's chunks of 4096 bytes, 2048
        # samples): what it plays from a little after the first F9 to the second is silence, two
        # shots fired in that time included; after the second a shot sounds again.
        raw = self.path("sound.raw")
        game = self.start_heard("disk", "--fps", SLOW)
        self.park_the_ship(game)
        self.server.press(game.window, "F9")
        self.assert_shows(game, notice_shown("sound off"), "the notice: sound off")
        muted_from = os.path.getsize(raw) // 2 + 2048 + RATE // 10
        # A shot lasts 50 frames; the next is fired after it.
        shot_seconds = 50 / int(SLOW)
        for _ in range(2):
            time.sleep(0.3)
            self.server.press(game.window, "s")
            time.sleep(shot_seconds)
        self.server.press(game.window, "F9")
        self.assert_shows(game, notice_shown("sound on"), "the notice: sound on")
        muted_until = os.path.getsize(raw) // 2
        self.server.press(game.window, "s")
        time.sleep(0.5)
        self.server.close_window(game.window)
        self.assert_ends_with_status_zero(game)
        with open(raw, "rb") as written:
            samples = samples_of(written.read())
        self.assertGreater(muted_until, muted_from + RATE // 2)
        self.assertFalse(any(samples[muted_from:muted_until]), "a sound while muted")
        self.assertTrue(any(samples[muted_until:]), "no sound once unmuted")
