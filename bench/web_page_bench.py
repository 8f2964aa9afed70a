"""Measures the web build in headless Chromium: the download size gzipped, the time from page
load to the banner (over several loads), the length of the link that shares a typical game and a
long one, frames per second and Chromium's processor use at the default pace and unpaced, and what
a stranger's link or file costs the tab: the renderer's peak memory and the longest time its thread
is blocked, for a link that inflates far past the recording limit, a file of empty lines at the
limit and a valid recording just under it.

Run after scripts/web, with ailen-replay built (it records the long game), from the repository's
folder, with the tests' harness package on Python's path:
PYTHONPATH=tests AILEN_REPLAY=build/optimised/app/ailen-replay /usr/bin/python3 bench/web_page_bench.py [--seconds S] [--costs-only] [--repeats N]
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
from harness.page_fixture import link_to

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


def chromium_processes(browser):
    """(pid, type) of this browser's Chromium processes: renderer, gpu-process or other."""
    for pid in descendants(browser.driver.service.process.pid):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                # Chromium's child processes may rewrite their command line into one string.
                arguments = cmdline.read().replace(b"\0", b" ").split()
        except OSError:
            continue
        if not arguments or not arguments[0].endswith(b"chromium"):
            continue
        kind = next((a[7:].decode() for a in arguments if a.startswith(b"--type=")), "other")
        yield pid, kind if kind in ("renderer", "gpu-process") else "other"


def processor_seconds(browser):
    """User and system time so far of this browser's Chromium processes, in seconds, by process
    type: the renderer runs the page and the game, the GPU process composites (in software
    here)."""
    seconds = {"renderer": 0.0, "gpu-process": 0.0, "other": 0.0}
    for pid, kind in chromium_processes(browser):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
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


# In the page: the longest task its thread ran (the Long Tasks API reports those over 50 ms) and
# the longest gap between the turns of a chain of timers, which sees shorter ones too.
WATCH_THE_THREAD = """
window.benchLongest = {task: 0, gap: 0};
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) {
    benchLongest.task = Math.max(benchLongest.task, entry.duration);
  }
}).observe({type: "longtask"});
let last = performance.now();
(function turn() {
  const now = performance.now();
  benchLongest.gap = Math.max(benchLongest.gap, now - last);
  last = now;
  setTimeout(turn, 0);
})();
"""


def page_constant(browser, name):
    """A constant that web/recordings.js exports."""
    return browser.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "import('./recordings.js').then((module) => done(module[arguments[0]]));", name)


def memory_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith(field + ":"))


def renderers(browser):
    return [pid for pid, kind in chromium_processes(browser) if kind == "renderer"]


def reset_peak_memory(browser):
    """Each renderer's resident memory now, with its peak set back to it (the kernel's
    clear_refs): {pid: kB}."""
    now = {}
    for pid in renderers(browser):
        with open(f"/proc/{pid}/clear_refs", "w") as clear:
            clear.write("5")
        now[pid] = memory_kb(pid, "VmRSS")
    return now


def peak_memory(browser, before):
    """The page's renderer (the one whose peak rose most since the reset): its peak resident
    memory, and its rise over what it held at the reset, in MB."""
    peaks = {pid: memory_kb(pid, "VmHWM") for pid in renderers(browser) if pid in before}
    page = max(peaks, key=lambda pid: peaks[pid] - before[pid])
    return peaks[page] / 1024, (peaks[page] - before[page]) / 1024


def bomb_link(server, limit):
    """The longest link of at most `limit` characters to zeros, which inflate to about a thousand
    times the link's length, and how many zeros it carries."""
    fits = lambda zeros: len(link_to(server, bytes(zeros))) <= limit
    low, high = 0, limit * 1100
    while low < high:  # the most zeros whose link fits
        middle = (low + high + 1) // 2
        low, high = (middle, high) if fits(middle) else (low, middle - 1)
    return link_to(server, bytes(low)), low


def recording_at_most(folder, limit):
    """A valid recording just under `limit` bytes: a key line in every frame, the ship moving at
    random from seed 4 (it stays clear of the beams this long), as ailen-replay records it."""
    rng = random.Random(4)
    frames = int(limit / 9.8)  # its lines are about 9.7 bytes each
    script_path, recording = os.path.join(folder, "big.keys"), os.path.join(folder, "big.txt")
    with open(script_path, "w") as script:
        for frame in range(1, frames + 1):
            keys = "".join(rng.choice("wxads") for _ in range(rng.randint(1, 3)))
            script.write(f"{frame} {keys}\n")
    subprocess.run([REPLAY, "--seed", "43200", "--keys", script_path, "--frames", str(frames),
                    "--record", recording], check=True, capture_output=True)
    return recording


def cost_of(server, act, finished):
    """What `act(browser)` costs a page in which a game plays, until `finished(browser)`: the
    renderer's peak memory and its rise over the use before, in MB, the longest task and timer
    gap, in ms, and what the page then says; None if it never finished."""
    browser = Browser()
    try:
        browser.driver.set_script_timeout(30)
        browser.open(server.url)
        browser.wait_until(lambda: browser.driver.execute_script(
            "return !!window.ailenGame && ailenGame._web_frames_begun() > 0"))
        browser.driver.execute_script(WATCH_THE_THREAD + "window.benchEarlier = window.ailenGame;")
        time.sleep(0.5)
        browser.driver.execute_script("benchLongest.task = benchLongest.gap = 0")
        before = reset_peak_memory(browser)
        act(browser)
        if not browser.wait_until(lambda: finished(browser), timeout=300):
            return None
        time.sleep(1)  # what follows at once belongs to it too
        longest = browser.driver.execute_script("return benchLongest")
        return (*peak_memory(browser, before), longest["task"], longest["gap"],
                browser.element("status").text)
    finally:
        browser.stop()


def recording_costs(server, repeats):
    """What a link or a file that a stranger hands the page costs it, each measured `repeats`
    times in a fresh browser. A link arrives as the page's new address (its fragment changed)
    while a game plays, so that the page's own start is not counted."""
    browser = Browser()
    try:
        browser.open(server.url)
        link_limit = page_constant(browser, "LINK_LIMIT")
        recording_limit = page_constant(browser, "RECORDING_LIMIT")
    finally:
        browser.stop()
    said = lambda start: lambda browser: browser.element("status").text.startswith(start)
    watching = lambda browser: browser.driver.execute_script(
        "return window.ailenGame && ailenGame !== window.benchEarlier &&"
        " ailenGame._web_frames_begun() > 0")
    print("what a link or a file costs the tab (the renderer's peak memory, and its rise; the "
          "longest task, 0 when none passed 50 ms; the longest gap in a chain of timers):")
    with tempfile.TemporaryDirectory() as folder:
        link, zeros = bomb_link(server, link_limit)
        empty_lines = os.path.join(folder, "empty-lines.txt")
        with open(empty_lines, "wb") as file:
            header = b"# ailen recording 1\n"
            file.write(header + b"\n" * (recording_limit - len(header)))
        valid = recording_at_most(folder, recording_limit)
        open_file = lambda path: lambda browser: browser.driver.find_element(
            By.ID, "recording-file").send_keys(path)
        cases = [
            ("nothing, the game at its first prompt (for comparison)", lambda browser: None,
             lambda browser: True),
            (f"a link of {len(link)} characters that inflates to {zeros / 1e6:.1f} MB",
             lambda browser: browser.driver.execute_script("location.href = arguments[0]", link),
             said("This link")),
            (f"a file of {recording_limit} bytes of empty lines",
             open_file(empty_lines), said("empty-lines.txt")),
            (f"a valid recording of {os.path.getsize(valid)} bytes, watched from its file",
             open_file(valid), watching),
        ]
        for name, act, finished in cases:
            runs = [cost_of(server, act, finished) for _ in range(repeats)]
            if None in runs:
                print(f"  {name}: never finished")
                continue
            values = lambda at, unit: ", ".join(f"{run[at]:.0f}" for run in runs) + f" {unit}"
            print(f"  {name}: peak {values(0, 'MB')} (+{values(1, 'MB')}); longest task "
                  f"{values(2, 'ms')}; longest gap {values(3, 'ms')}; {runs[-1][4]!r}")


def measure_page(server, args):
    """The download, the load, the links' lengths, and the frames and processor use."""
    print(f"download, gzipped: {gzipped_size(WEB_BUILD)} bytes")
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--costs-only", action="store_true",
                        help="measure only what a stranger's link or file costs the tab")
    parser.add_argument("--repeats", type=int, default=3,
                        help="how often each link or file is measured")
    args = parser.parse_args()
    server = StaticServer(WEB_BUILD)
    try:
        if not args.costs_only:
            measure_page(server, args)
        recording_costs(server, args.repeats)
    finally:
        server.stop()


if __name__ == "__main__":
    main()
