"""The web build as a visitor meets it: served by a plain static file server on 127.0.0.1 and
opened in headless Chromium, driven through Selenium with real key events; the canvas is judged
by real screenshots, pixel by pixel, with the desktop end-to-end tests' picture checks.
"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
from harness import Picture  # noqa: E402  (the desktop tests' pixel checks)

WEB_BUILD = os.environ.get("AILEN_WEB", os.path.join(REPO, "build", "web"))
CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    # This machine's network is closed: Chromium must not try to reach Google's services.
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-quic", "--no-first-run",
    # One screen pixel is one CSS pixel is one screenshot pixel.
    "--force-device-scale-factor=1", "--window-size=1000,800",
]


class StaticServer:
    """A plain static file server: no special headers, as a free host would serve the folder."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def copy_build_without(missing_file):
    """A copy of the web build's folder with one file left out."""
    folder = tempfile.mkdtemp(prefix="ailen-web-")
    shutil.copytree(WEB_BUILD, folder, dirs_exist_ok=True)
    os.remove(os.path.join(folder, missing_file))
    return folder


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="ailen-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS + [f"--user-data-dir={self.profile}"]:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    def open(self, url):
        self.driver.get(url)
        self.canvas = self.driver.find_element(By.ID, "screen")

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def screenshot(self, element=None):
        """A real screenshot of an element (the game's canvas by default)."""
        png = (element or self.canvas).screenshot_as_png
        return decode_png(png)

    def wait_for_screen(self, test, timeout=30, element=None):
        """Screenshots until `test(picture)` holds; the last picture either way."""
        deadline = time.monotonic() + timeout
        while True:
            picture = self.screenshot(element)
            if test(picture) or time.monotonic() > deadline:
                return picture
            time.sleep(0.05)

    def wait_until(self, condition, timeout=30):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

    def console_errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def stop(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


def decode_png(png):
    """A PNG's pixels as a Picture of 8-bit RGB, decoded by ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=png,
                          capture_output=True, check=True).stdout.split()
    rgb = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png,
                         capture_output=True, check=True).stdout
    return Picture(int(size[0]), int(size[1]), rgb)
