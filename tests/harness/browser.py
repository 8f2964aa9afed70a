"""The web build as a visitor meets it: served by a plain static file server on 127.0.0.1 and
opened in headless Chromium, driven through Selenium with real key events; the canvas is judged
by real screenshots, pixel by pixel, with the desktop end-to-end tests' picture checks.
"""

import base64
import functools
import http.server
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

from . import REPO
from .pictures import Picture  # the desktop tests' pixel checks

WEB_BUILD = os.environ.get("AILEN_WEB", os.path.join(REPO, "build", "web"))
CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    # This machine's network is closed: Chromium must not try to reach Google's services.
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-quic", "--no-first-run",
    # As a visitor's Chromium: a page's audio starts only at a gesture of the player's.
    "--autoplay-policy=document-user-activation-required",
]


class StaticServer:
    """A plain static file server: no special headers, as a free host would serve the folder.
    `requested` lists the request lines it has answered, and `answered` each with its status.
    A path put into `drop_once` (such as "/ailen.png") has its next request's connection dropped
    unanswered, as a broken network drops it."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.requested = self.requested = []
        self.server.answered = self.answered = []
        self.server.drop_once = self.drop_once = set()
        self.server.dropped = self.dropped = []
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class ClosingServer(StaticServer):
    """A StaticServer whose stop also drops the connections it has accepted: a browser keeps
    some open, idle, for its next requests, and their threads would answer them after the
    stop."""

    def __init__(self, folder):
        super().__init__(folder)
        self.connections = []
        accept = self.server.process_request

        def process_request(connection, address):
            self.connections.append(connection)
            accept(connection, address)

        self.server.process_request = process_request

    def stop(self):
        super().stop()
        for connection in self.connections:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass  # closed already


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        try:
            self.server.drop_once.remove(self.path.split("?", 1)[0])
        except KeyError:
            super().do_GET()
            return
        self.server.dropped.append(self.requestline)
        self.close_connection = True
        self.connection.shutdown(socket.SHUT_RDWR)

    def log_request(self, code, size=None):
        self.server.requested.append(self.requestline)
        self.server.answered.append((self.requestline, int(code)))

    def log_message(self, *args):
        pass


def copy_build_without(missing_file):
    """A copy of the web build's folder with one file left out."""
    folder = tempfile.mkdtemp(prefix="ailen-web-")
    shutil.copytree(WEB_BUILD, folder, dirs_exist_ok=True)
    os.remove(os.path.join(folder, missing_file))
    return folder


class Browser:
    """Headless Chromium. By default one screen pixel is one CSS pixel is one screenshot pixel.
    `phone` = (width, height, ratio) makes it a phone's browser instead: a touch screen of width x
    height CSS pixels at `ratio` device pixels each. Chromium itself then runs at that ratio, so
    that it lays pages out in device pixels as a phone's browser does (an emulated ratio alone
    lays them out in CSS pixels and scales the result)."""

    def __init__(self, phone=None):
        self.profile = tempfile.mkdtemp(prefix="ailen-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        self.ratio = phone[2] if phone else 1
        for flag in CHROMIUM_FLAGS + [f"--force-device-scale-factor={self.ratio}",
                                      "--window-size=1000,800", f"--user-data-dir={self.profile}"]:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        if phone:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                        {"enabled": True, "maxTouchPoints": 5})
            self.turn_phone(phone[0], phone[1])

    def turn_phone(self, width, height):
        """The phone's screen, width x height CSS pixels: turned, or as it starts."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": self.ratio, "mobile": True})

    def open(self, url):
        self.driver.get(url)
        self.canvas = self.driver.find_element(By.ID, "screen")

    def touch(self, kind, *points):
        """A touch event of `kind` (touchStart, touchMove, touchEnd) through the DevTools
        protocol, as a touch screen sends it: `points` are (id, x, y) in CSS pixels. A start or a
        move lists every finger down; an end lists the fingers lifted, or none for all."""
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"id": id, "x": x, "y": y} for id, x, y in points]})

    def middle_of(self, selector):
        """The middle of the first element that `selector` matches, in CSS pixels."""
        return self.driver.execute_script(
            "const box = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [box.left + box.width / 2, box.top + box.height / 2];", selector)

    def canvas_picture(self):
        """The pixels the page has painted into the game's canvas, exactly."""
        url = self.driver.execute_script("return arguments[0].toDataURL('image/png')", self.canvas)
        return decode_png(base64.b64decode(url.split(",", 1)[1]))

    def device_screenshot(self):
        """The page as the screen shows it, one pixel per device pixel."""
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        return decode_png(base64.b64decode(shot["data"]))

    def save_downloads_in(self, folder):
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})

    def run_on_new_documents(self, script):
        """Runs `script` in every document opened from now on, before any script of its own."""
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})

    def allow_clipboard(self, url):
        """Lets the pages of `url`'s origin write and read the clipboard, as a player who allows
        it would."""
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": url.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def clipboard_text(self):
        """The text on the clipboard, as the page reads it."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (error) => done(`failed: ${error}`));")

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

    def wait_until(self, condition, timeout=30, interval=0.05):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                return False
            time.sleep(interval)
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
