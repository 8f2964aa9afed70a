"""Measures the web build in headless Chromium: the download size gzipped, the time from page
load to the banner (over several loads), the length of the link that shares a typical game and a
long one, frames per second and Chromium's processor use at the default pace and unpaced.

Run after scripts/web, with ailen-replay built (it records the long game), from the repository's
folder, with the tests' harness package on Python's path:
PYTHONPATH=tests AILEN_REPLAY=build/optimised/app/ailen-replay /usr/bin/python3 bench/web_page_bench.py [--seconds S]
"""

import argparse
import gzip
import os
import random
import subprocess
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import REPO
from harness.browser import WEB_BUILD, Browser, StaticServer

REPLAY = os.environ.get("AILEN_REPLAY",
                        os.path.join(REPO, "build", "optimised", "app", "ailen-replay"))


def gzipped_size(folder):
    total = 0
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as source:
            total += len(gzip.compress(source.read(), compresslevel=9))
    return total


# In the page: the time since navigation began when the canvas first shows the banner's "L"
# (a white pixel in its top-left cell), looked at every animation frame.
BANNER_TIME = """
const done = arguments[arguments.length - 1];
const context = document.getElementById("screen").getContext("2d");
function look() {
  const cell = context.getImageData(0, 0, 8, 16).data;
  for (let i = 0; i < cell.length; i += 4) if (cell[i] === 255) return done(performance.now());
  requestAnimationFrame(look);
}
look();
"""


def descendants(root):
    """The process ids under `root`, by the parent ids in /proc: only this bench's own Chromium,
    however many others run on the machine."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(parent, []).append(int(pid))
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def processor_seconds(browser):
    """User and system time so far of this browser's Chromium processes, in seconds, by process
    type: the renderer runs the page and the game, the GPU process composites (in software
    here)."""
    seconds = {"renderer": 0.0, "gpu-process": 0.0, "other": 0.0}
    for pid in descendants(browser.driver.service.process.pid):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                # Chromium's child processes may rewrite their command line into one string.
                arguments = cmdline.read().replace(b"\0", b" ").split()
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if not arguments or not arguments[0].endswith(b"chromium"):
            continue
        kind = next((a[7:].decode() for a in arguments if a.startswith(b"--type=")), "other")
        kind = kind if kind in seconds else "other"
        seconds[kind] += (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    return seconds


def measure(browser, seconds):
    """Frames per second, and each kind of Chromium process's share of one core, over
    `seconds`."""
    sample = "return [ailenGame._web_frames_begun(), performance.now()]"
    (first, start), cpu = browser.driver.execute_script(sample), processor_seconds(browser)
    time.sleep(seconds)
    (last, end), cpu_end = browser.driver.execute_script(sample), processor_seconds(browser)
    elapsed = (end - start) / 1000
    shares = ", ".join(f"{kind} {100 * (cpu_end[kind] - cpu[kind]) / elapsed:.0f}%"
                       for kind in cpu)
    return (last - first) / elapsed, shares


def long_game(folder):
    """A recording of ten minutes at 200 frames a second with one to three keys about every 60
    frames, some 2000 key lines, as ailen-replay records it."""
    rng = random.Random(18)
    lines, frame = [], 1
    while frame < 120000:
        frame += rng.randint(1, 120)
        lines.append(f"{frame} {''.join(rng.choice('wxads') for _ in range(rng.randint(1, 3)))}")
    keys, recording = os.path.join(folder, "long.keys"), os.path.join(folder, "long.txt")
    with open(keys, "w") as script:
        script.write("\n".join(lines) + "\n")
    subprocess.run([REPLAY, "--seed", "43200", "--keys", keys, "--frames", "120000", "--record",
                    recording], check=True, capture_output=True)
    return recording


def link_length(browser, server, recording):
    """The length of the link the page makes for a recording it watches."""
    browser.open(server.url)
    browser.wait_until(lambda: browser.driver.execute_script("return !!window.ailenGame"))
    browser.driver.execute_script("window.earlierGame = window.ailenGame")
    browser.driver.find_element(By.ID, "recording-file").send_keys(recording)
    browser.wait_until(lambda: browser.driver.execute_script(
        "return window.ailenGame && window.ailenGame !== window.earlierGame"))
    browser.element("copy-link").click()
    field = browser.element("link")
    browser.wait_until(field.is_displayed)
    return len(field.get_attribute("value")), len(server.url)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--loads", type=int, default=5)
    args = parser.parse_args()
    print(f"download, gzipped: {gzipped_size(WEB_BUILD)} bytes")
    server = StaticServer(WEB_BUILD)
    browser = Browser()
    try:
        browser.driver.set_script_timeout(30)
        times = []
        for _ in range(args.loads):
            browser.open(server.url)
            times.append(browser.driver.execute_async_script(BANNER_TIME))
        print("page load to banner: " + ", ".join(f"{t:.0f}" for t in times) +
              f" ms (median {sorted(times)[len(times) // 2]:.0f} ms)")
        with tempfile.TemporaryDirectory() as folder:
            for name, recording in (
                    ("a typical game (tests/replay/game_over.recording)",
                     os.path.join(REPO, "tests", "replay", "game_over.recording")),
                    ("a long game (ten minutes, some 2000 key lines)", long_game(folder))):
                length, address = link_length(browser, server, recording)
                print(f"link to {name}, {os.path.getsize(recording)} bytes: {length} characters "
                      f"({address} of them the page's address)")
        browser.open(server.url)
        print(f"at the first prompt: Chromium at {measure(browser, args.seconds)[1]} of one core")
        # Ten x park the ship at (200, 250), where no beam starts: the game plays on by itself.
        ActionChains(browser.driver).send_keys_to_element(browser.canvas, Keys.ENTER,
                                                          *"xxxxxxxxxx").perform()
        time.sleep(1)
        for pace in ("the default pace", "unpaced"):
            if pace == "unpaced":
                browser.driver.execute_script(
                    "while (ailenGame.UTF8ToString(ailenGame._web_pace_notice()) !== 'unpaced')"
                    " ailenGame._web_pace_faster();")
                time.sleep(1)
            fps, cpu = measure(browser, args.seconds)
            print(f"{pace}: {fps:.0f} frames per second, Chromium at {cpu} of one core")
    finally:
        browser.stop()
        server.stop()


if __name__ == "__main__":
    main()
