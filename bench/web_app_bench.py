"""Measures the page as an app in headless Chromium, served from a subfolder of a site: the bytes
a first visit downloads (and, to compare, a first visit in a browser without workers) and a
second visit with a network downloads, gzipped as a server that
compresses would send them, request by request from the server's log (the offline worker's own
downloads included), and the time from navigation to the banner on a first visit, a second
one with a network and a third with the network gone. Each run is a fresh browser and a fresh site.

Run after scripts/web, from the repository's folder, with the tests' harness package on Python's
path:
PYTHONPATH=tests /usr/bin/python3 bench/web_app_bench.py [--runs N]
"""

import argparse
import gzip
import os
import shutil
import tempfile
import time
from urllib.parse import unquote, urlsplit

from harness import page_offline
from harness.browser import WEB_BUILD, Browser, ClosingServer
from web_page_bench import BANNER_TIME


SUBFOLDER = "games/ailen/"

# In the page: true once the offline worker is active with a cache.
KEPT = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then(async (registration) =>
  done(registration?.active?.state === "activated" && (await caches.keys()).length > 0),
  () => done(false));
"""


def gzipped_bytes(site, answers):
    """What the requests cost, each file's gzipped size (nothing for a copy the server confirmed,
    304), and how many requests there were."""
    total = 0
    for line, status in answers:
        if status == 304:
            continue
        path = unquote(urlsplit(line.split()[1]).path)
        file = os.path.join(site, path.lstrip("/"))
        if path.endswith("/"):
            file = os.path.join(file, "index.html")
        with open(file, "rb") as source:
            total += len(gzip.compress(source.read(), compresslevel=9))
    return total, len(answers)


def banner_time(browser, address):
    browser.driver.get("about:blank")
    browser.open(address)
    return browser.driver.execute_async_script(BANNER_TIME)


def wait_until(condition, what):
    deadline = time.monotonic() + 60
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError(f"not {what} in 60 s")
        time.sleep(0.1)


def without_worker():
    """A first visit's bytes and requests in a browser without service workers, as before the
    page had one."""
    site = tempfile.mkdtemp(prefix="ailen-bench-site-")
    shutil.copytree(WEB_BUILD, os.path.join(site, SUBFOLDER))
    server = ClosingServer(site)
    browser = Browser()
    try:
        browser.run_on_new_documents("delete Navigator.prototype.serviceWorker;")
        banner_time(browser, server.url + SUBFOLDER)
        # Chromium asks for the icon once the page has loaded.
        wait_until(lambda: any("icon" in line for line in server.requested), "the icon asked for")
        return gzipped_bytes(site, server.answered)
    finally:
        browser.stop()
        server.stop()
        shutil.rmtree(site, ignore_errors=True)


def one_run():
    """(first visit's bytes and requests, second's, and the banner's time in ms on the first
    visit, the second with a network and a third without)."""
    site = tempfile.mkdtemp(prefix="ailen-bench-site-")
    shutil.copytree(WEB_BUILD, os.path.join(site, SUBFOLDER))
    server = ClosingServer(site)
    browser = Browser()
    try:
        browser.driver.set_script_timeout(60)
        address = server.url + SUBFOLDER
        first_time = banner_time(browser, address)
        wait_until(lambda: browser.driver.execute_async_script(KEPT), "kept")
        first = gzipped_bytes(site, server.answered)
        seen = len(server.requested)
        second_time = banner_time(browser, address)
        # The worker's check for a new build, made as the page loads, ends with the list.
        wait_until(lambda: any(page_offline.LIST in line for line in server.requested[seen:]),
                   "checked for a new build")
        second = gzipped_bytes(site, server.answered[seen:])
        server.stop()
        offline_time = banner_time(browser, address)
        return first, second, first_time, second_time, offline_time
    finally:
        browser.stop()
        server.stop()
        shutil.rmtree(site, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    runs = [one_run() for _ in range(args.runs)]
    (first_bytes, first_requests), (second_bytes, second_requests) = runs[-1][0], runs[-1][1]
    print(f"first visit: {first_bytes} bytes gzipped in {first_requests} requests "
          f"(the page's own and the offline worker's)")
    print("first visit without a worker: %d bytes gzipped in %d requests" % without_worker())
    print(f"second visit, with a network: {second_bytes} bytes gzipped in {second_requests} "
          f"requests (the worker's check for a new build)")
    for name, column in (("first visit", 2), ("second visit, with a network", 3),
                         ("third visit, offline", 4)):
        times = sorted(run[column] for run in runs)
        print(f"{name}, navigation to banner: " + ", ".join(f"{t:.0f}" for t in times) +
              f" ms (median {times[len(times) // 2]:.0f} ms)")


if __name__ == "__main__":
    main()
