"""Measures the web build in headless Chromium: the download size gzipped, the time from page
load to the banner, frames per second at a pace, and the processor time Chromium takes meanwhile.

Run after scripts/web: /usr/bin/python3 bench/web_page_bench.py [--seconds S]
"""

import argparse
import gzip
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import WEB_BUILD, Browser, StaticServer  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402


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


def processor_seconds():
    """User and system time of every Chromium process so far, in seconds."""
    ticks = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as comm:
                name = comm.read().strip()
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if name.startswith("chrom"):
            ticks += int(fields[11]) + int(fields[12])
    return ticks / os.sysconf("SC_CLK_TCK")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()
    print(f"download, gzipped: {gzipped_size(WEB_BUILD)} bytes")
    server = StaticServer(WEB_BUILD)
    browser = Browser()
    try:
        browser.driver.set_script_timeout(30)
        browser.open(server.url)
        print(f"page load to banner: {browser.driver.execute_async_script(BANNER_TIME):.0f} ms")
        # Ten x park the ship at (200, 250), where no beam starts: the game plays on by itself.
        ActionChains(browser.driver).send_keys_to_element(browser.canvas, Keys.ENTER,
                                                          *"xxxxxxxxxx").perform()
        frames = lambda: browser.driver.execute_script("return ailenGame._web_frames_begun()")
        time.sleep(1)
        first, start, cpu = frames(), time.monotonic(), processor_seconds()
        time.sleep(args.seconds)
        last, end, cpu_end = frames(), time.monotonic(), processor_seconds()
        print(f"frames per second: {(last - first) / (end - start):.0f}")
        print(f"processor: {100 * (cpu_end - cpu) / (end - start):.0f}% of one core")
    finally:
        browser.stop()
        server.stop()


if __name__ == "__main__":
    main()
