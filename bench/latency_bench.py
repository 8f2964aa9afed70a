"""Measures how long a key takes to reach the window's pixels in Xvfb: from an XTest key press to
the first look at the window that shows its effect. In one run, on one X server: repaint_floor
(FreeGLUT repainting a texture of the screen's size at once on a key, the floor of the same
stack), then `ailen --fps 200` in its steady cycle and with --low-latency, its parked ship moved a
step aside and back by `d` and `a`. Then the processor time the game takes at 200 frames a second
in each cycle.

Run after the optimised build (scripts/test makes it), from the repository's folder, with the
tests' harness package on Python's path:
    PYTHONPATH=tests /usr/bin/python3 bench/latency_bench.py [--keys N] [--seconds S]
"""

import argparse
import os
import random
import statistics
import subprocess
import time

from Xlib import X, XK
from Xlib.ext import xtest

from harness import REPO

BUILD = os.path.join(REPO, "build", "optimised")
# The window tests' fixture reads the ship's sprite from beside the game it names.
os.environ.setdefault("AILEN", os.path.join(BUILD, "app", "ailen"))

from harness.game import Game  # noqa: E402
from harness.game_fixture import EXECUTABLE as GAME, SEED, ship_at  # noqa: E402
from harness.pictures import prompt_shown  # noqa: E402
from harness.x_server import XServer  # noqa: E402

FLOOR = os.path.join(BUILD, "bench", "repaint_floor")
PACE = "200"
# The game's two display cycles, as the report names them.
CYCLES = [("", ()), (" --low-latency", ("--low-latency",))]

# The part of the window looked at: the parked ship at (200, 250), whose opaque pixels lie in
# 202..239 x 257..287, with room for a step to either side. With SEED nothing else comes near it
# for the first 4000 frames, which the measurements stay well within.
REGION = (190, 255, 60, 35)
# Keys are pressed a random while after the last one's picture, so that they land anywhere in the
# game's frames and the display's cycle.
GAP_SECONDS = (0.03, 0.08)
PICTURE_TIMEOUT = 2


class Window:
    """One window of the X server, taking XTest keys and looked at through the bench's own
    connection."""

    def __init__(self, server, window):
        self.connection = server.connection
        self.window = self.connection.create_resource_object("window", window)
        # Without a window manager the keyboard's focus follows the pointer.
        geometry = self.window.get_geometry()
        origin = self.window.translate_coords(self.connection.screen().root, 0, 0)
        xtest.fake_input(self.connection, X.MotionNotify, x=-origin.x + geometry.width // 2,
                         y=-origin.y + geometry.height // 2)
        self.connection.sync()

    def region(self):
        x, y, width, height = REGION
        return self.window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data

    def press(self, key):
        """Presses and releases `key` through XTest, as a keyboard does."""
        code = self.connection.keysym_to_keycode(XK.string_to_keysym(key))
        xtest.fake_input(self.connection, X.KeyPress, code)
        xtest.fake_input(self.connection, X.KeyRelease, code)
        self.connection.flush()

    def key_to_picture(self, key, expected):
        """Seconds from pressing `key` to the region's showing `expected`."""
        started = time.monotonic()
        self.press(key)
        while self.region() != expected:
            if time.monotonic() - started > PICTURE_TIMEOUT:
                raise AssertionError(f"{key} did not reach the picture in {PICTURE_TIMEOUT} s")
        return time.monotonic() - started

    def settled_after(self, key):
        """The region a while after pressing `key`."""
        self.press(key)
        time.sleep(0.2)
        return self.region()


def shifted(region, pixels):
    """The region as it shows once the ship has moved `pixels` to the right, the background (its
    top left pixel) coming in behind."""
    _, _, width, height = REGION
    row_bytes = len(region) // height
    background = region[:4] * abs(pixels)
    moved = []
    for i in range(height):
        row = region[i * row_bytes:(i + 1) * row_bytes]
        shown, padding = row[:4 * width], row[4 * width:]
        if pixels > 0:
            shown = background + shown[:-len(background)]
        else:
            shown = shown[len(background):] + background
        moved.append(shown + padding)
    return b"".join(moved)


def measure(window, pictures, keys):
    """Latencies of `keys` presses, alternating between the two (key, region shown) pairs."""
    times = []
    for i in range(keys):
        time.sleep(random.uniform(*GAP_SECONDS))
        key, expected = pictures[i % 2]
        times.append(window.key_to_picture(key, expected))
    return times


def floor_latencies(server, keys):
    process = subprocess.Popen([FLOOR], env=server.env)
    try:
        window = Window(server, server.wait_for_window("^repaint floor$", timeout=30))
        # Each colour as the X server gives it back, read once its repaint has surely ended.
        white, black = (window.settled_after(key) for key in ("d", "a"))
        if white == black:
            raise AssertionError("repaint_floor's keys changed nothing")
        return measure(window, [("d", white), ("a", black)], keys)
    finally:
        process.kill()
        process.wait()


def parked_game(server, *cycle):
    """The game at PACE with its ship parked at (200, 250), and its window."""
    game = Game(server, GAME, ("--fps", PACE, "--seed", SEED, *cycle), timeout=30)
    game.wait_for_screen(prompt_shown("Level 1"), timeout=30)
    window = Window(server, game.window)
    for key in ["Return", *["x"] * 10]:
        window.press(key)
    picture = game.wait_for_screen(ship_at(200, 250), timeout=30)
    if not ship_at(200, 250)(picture):
        game.stop()
        raise AssertionError("the ship did not park at (200, 250)")
    return game, window


def game_latencies(server, keys, cycle):
    game, window = parked_game(server, *cycle)
    try:
        parked = window.region()
        return measure(window, [("d", shifted(parked, 5)), ("a", parked)], keys)
    finally:
        game.stop()


def processor_share(server, seconds, cycle):
    """The game's processor time over wall time while it plays at PACE, its ship parked."""
    game, _ = parked_game(server, *cycle)
    ticks = os.sysconf("SC_CLK_TCK")

    def used():
        fields = open(f"/proc/{game.process.pid}/stat").read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / ticks

    try:
        before, started = used(), time.monotonic()
        time.sleep(seconds)
        return (used() - before) / (time.monotonic() - started)
    finally:
        game.stop()


def milliseconds(times, share):
    return statistics.quantiles(times, n=100)[share - 1] * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--keys", type=int, default=60, help="keys measured in each program")
    parser.add_argument("--seconds", type=float, default=5, help="seconds of processor time")
    options = parser.parse_args()
    server = XServer()
    try:
        results = [("repaint_floor", floor_latencies(server, options.keys))]
        for name, cycle in CYCLES:
            results.append((f"ailen --fps {PACE}{name}", game_latencies(server, options.keys,
                                                                         cycle)))
        floor = statistics.median(results[0][1]) * 1000
        print(f"key to picture in Xvfb, {options.keys} keys each (ms):")
        for name, times in results:
            median = statistics.median(times) * 1000
            print(f"  {name:32} median {median:5.1f}  p90 {milliseconds(times, 90):5.1f}  "
                  f"{median / floor:4.1f} x the floor, {median - floor:+5.1f} ms")
        shares = [(name, processor_share(server, options.seconds, cycle))
                  for name, cycle in CYCLES]
        print(f"processor time at {PACE} frames a second, parked ({options.seconds:g} s):")
        for name, share in shares:
            print(f"  ailen{name:27} {share * 100:5.1f} % of a core, "
                  f"{share / shares[0][1]:4.2f} x the steady cycle")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
