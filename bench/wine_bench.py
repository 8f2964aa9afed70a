"""Measures the Windows programs under Wine in Xvfb, beside the Linux ones: the time from start
to the banner, ailen-replay's frames per second for the same game on both systems in one run,
and the processor time the game takes at 200 frames a second.

Run after scripts/windows and the optimised Linux build (scripts/test makes both), from the
repository's folder, with the tests' harness package on Python's path:
    PYTHONPATH=tests /usr/bin/python3 bench/wine_bench.py [--runs N] [--seconds S]
"""

import argparse
import os
import re
import statistics
import subprocess
import time

from harness import REPO
from harness.game import Game
from harness.pictures import prompt_shown
from harness.wine_game import REPLAY, WineGame, WineSession

LINUX = os.path.join(REPO, "build", "optimised", "app")
GAME_OVER_KEYS = os.path.join(REPO, "tests", "replay", "game_over.keys")


def start_to_banner(start, runs):
    """Seconds from starting a game with `start()` to the banner in its window, for each run.
    The game itself first waits for the clock's next full second, up to 1 s, on every system."""
    times = []
    for _ in range(runs):
        started = time.monotonic()
        game = start()
        game.wait_for_screen(prompt_shown("Level 1"), timeout=30)
        times.append(time.monotonic() - started)
        game.stop()
    return times


def replay_rate(command):
    """The frames per second ailen-replay says it played the game-over game at."""
    result = subprocess.run([*command, "--keys", GAME_OVER_KEYS], capture_output=True, text=True,
                            check=True, timeout=300)
    return int(re.search(r"(\d+) frames per second", result.stderr).group(1))


def processor_share(session, seconds):
    """The game's processor time over wall time while it plays at 200 frames a second."""
    game = WineGame(session, ("--seed", "37", "--fps", "200"))
    game.wait_for_screen(prompt_shown("Level 1"), timeout=30)
    session.press(game.window, "Return")
    ticks = os.sysconf("SC_CLK_TCK")

    def used():
        fields = open(f"/proc/{game.process.pid}/stat").read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / ticks

    time.sleep(1)
    before, started = used(), time.monotonic()
    time.sleep(seconds)
    share = (used() - before) / (time.monotonic() - started)
    game.stop()
    return share


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()
    session = WineSession()
    try:
        for system, start in [
                ("Windows under Wine", lambda: WineGame(session, ("--seed", "37"))),
                ("Linux", lambda: Game(session.server, os.path.join(LINUX, "ailen"),
                                       ("--seed", "37")))]:
            times = start_to_banner(start, args.runs)
            print(f"start to banner, {system}: median {statistics.median(times):.2f} s, "
                  f"range {min(times):.2f}-{max(times):.2f} s over {args.runs} starts")
        windows, linux = [], []
        for _ in range(args.runs):
            windows.append(replay_rate([os.path.join(REPO, "scripts", "wine"), REPLAY]))
            linux.append(replay_rate([os.path.join(LINUX, "ailen-replay")]))
        print(f"ailen-replay, the game-over game: Windows under Wine median "
              f"{statistics.median(windows)} frames/s, Linux median {statistics.median(linux)} "
              f"frames/s (alternating, {args.runs} runs each)")
        share = processor_share(session, args.seconds)
        print(f"ailen.exe at 200 frames a second under Wine: {100 * share:.1f} % of a core "
              f"over {args.seconds:.0f} s")
    finally:
        session.stop()


if __name__ == "__main__":
    main()
