"""How fast a game plays, judged from its own trace: each frame's row, and when the test first saw
it, against times the test takes itself.

A frame never runs before its slot, and its slot comes at least 1/pace s after the one before (a
game that falls behind starts its slots afresh rather than catch up in a burst). So the frames
from the first that shows a key pressed at time T to a row seen at time S all ran within S - T,
and at a pace P they can be no more than about P × (S - T): however busy the machine, that bounds
the pace from above. The same count above what half of P could give shows that the game does not
play at half its pace or slower (the rung below on the pace keys' ladder, or a second wait in
every frame); a busy machine only has to keep more than half its pace once, over some span of a
window, within a generous wait. How much slower than its pace such a machine lets the game run
says nothing more of the pace.
"""

import itertools
import threading
import time
from typing import NamedTuple

# Frames that the slot rule lets run within a span beyond the span's share: the frame whose slot
# came before the key but which ran after it, and the one in progress at the span's end. Then a
# hundredth for the clocks' rounding, far more than they differ.
EXTRA_FRAMES = 3
ROUNDING = 1.01
# Each window, from its key on, in which the frames are counted.
WINDOW_SECONDS = 2
# How long the game is given to play faster than half its pace in one of the windows.
TIMEOUT = 60
# The ship's step for a key that moves it: a, then d, moves it left and back again.
STEP = 5


class Row(NamedTuple):
    seen: float  # time.monotonic() when the row was first seen
    frame: int
    player_x: int
    player_y: int
    firing: int


class TraceRows:
    """The frame rows of a game's trace as they come, read by a thread of their own from the
    game's standard output (from_pipe) or from its trace file (from_file)."""

    def __init__(self):
        self.rows = []
        self.changed = threading.Condition()
        self.ended = threading.Event()
        self.read_so_far = 0  # of the trace file
        self.columns = []  # the header's names

    @classmethod
    def from_pipe(cls, stream):
        """From a pipe the game writes its trace to a line at a time (stdbuf -oL), until the game
        ends."""
        rows = cls()
        threading.Thread(target=rows.read_pipe, args=(stream,), daemon=True).start()
        return rows

    @classmethod
    def from_file(cls, path, poll_seconds=0.01):
        """From a trace file, read again and again until `stop`: the game writes it a buffer at a
        time, so its rows are seen in bursts, a little late, which only ever widens a span."""
        rows = cls()
        threading.Thread(target=rows.read_file, args=(path, poll_seconds), daemon=True).start()
        return rows

    def read_pipe(self, stream):
        with stream:
            for line in stream:
                self.add(line)

    def read_file(self, path, poll_seconds):
        unfinished = b""
        while not self.ended.wait(poll_seconds):
            try:
                with open(path, "rb") as trace:
                    trace.seek(self.read_so_far)
                    more = trace.read()
            except FileNotFoundError:  # not made yet
                continue
            self.read_so_far += len(more)
            *lines, unfinished = (unfinished + more).split(b"\n")
            for line in lines:
                self.add(line)

    def add(self, line):
        if line.startswith(b"frame,"):
            self.columns = line.strip().split(b",")
        if not line[:1].isdigit():
            return
        values = dict(zip(self.columns, line.strip().split(b",")))
        with self.changed:
            self.rows.append(Row(time.monotonic(), *(int(values[name]) for name in (
                b"frame", b"player_x", b"player_y", b"firing"))))
            self.changed.notify_all()

    def stop(self):
        self.ended.set()

    def latest(self, timeout):
        """The newest row and its index, once there is one."""
        with self.changed:
            start = max(len(self.rows) - 1, 0)
        return self.wait_for(lambda row: True, start, timeout)

    def wait_for(self, test, start, timeout):
        """The first row from index `start` on for which `test(row)` holds, and its index."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                for index in range(start, len(self.rows)):
                    if test(self.rows[index]):
                        return self.rows[index], index
                start = len(self.rows)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError(f"no such frame came within {timeout} s")
                self.changed.wait(left)

    def seen_until(self, moment):
        """Waits until `moment` (time.monotonic()'s); the rows seen by then."""
        time.sleep(max(0, moment - time.monotonic()))
        with self.changed:
            return list(self.rows)


def assert_plays_at(rows, pace, press):
    """Asserts that the game whose trace `rows` holds plays at `pace` frames a second, by keys
    that move the parked ship a step aside and back; `press(key)` presses one."""
    deadline = time.monotonic() + TIMEOUT
    for key, step in itertools.cycle([("a", -STEP), ("d", STEP)]):
        latest, before = rows.latest(TIMEOUT)
        moved_to = latest.player_x + step
        pressed = time.monotonic()
        press(key)
        first, _ = rows.wait_for(lambda row: row.player_x == moved_to, before, TIMEOUT)
        faster_than_half = False
        for row in rows.seen_until(pressed + WINDOW_SECONDS):
            if row.frame <= first.frame:
                continue
            frames, span = row.frame - first.frame, row.seen - pressed
            if frames > pace * span * ROUNDING + EXTRA_FRAMES:
                raise AssertionError(f"{frames} frames in {span:.2f} s: faster than {pace} a "
                                     "second")
            faster_than_half |= frames > pace / 2 * span * ROUNDING + EXTRA_FRAMES
        if faster_than_half:
            return
        if time.monotonic() > deadline:
            raise AssertionError(f"never faster than {pace / 2:g} frames a second in {TIMEOUT} "
                                 f"s: not {pace}")
