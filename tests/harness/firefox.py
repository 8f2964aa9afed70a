"""The page in Firefox as a desktop player meets it: Debian's Firefox ESR in a private Xvfb with a
fresh profile, real key presses by XTest (xdotool) on the window that has the keyboard, and the
game's picture cut out of real screenshots of the window. No driver reaches into the page: it is
judged by what the window shows, as the desktop game is.
"""

import os
import shutil
import subprocess
import tempfile
import time

from .pictures import Picture
from .x_server import XServer

FIREFOX = "/usr/bin/firefox-esr"
SCREEN_WIDTH, SCREEN_HEIGHT = 499, 415
# The frame the page draws round the game's picture (page.css's #stage outline), 2 pixels wide,
# in the colour of the alien while the game has the keys and of the ship's hull otherwise.
FRAME = 2
FRAME_COLOURS = [(0x5A, 0xFF, 0x82), (0x28, 0x3A, 0x6E)]
# A profile that opens the page at once, one pixel per CSS pixel, and asks nothing: no first-run
# pages, no checks for updates, no telemetry (the machine's network is closed).
PROFILE = """
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.disabledForTesting", true);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("layout.css.devPixelsPerPx", "1.0");
"""
WINDOW_SECONDS = 60


def framed_picture(shot):
    """The game's picture inside the page's frame in a screenshot of the window, or None while
    there is no frame: the first row that holds a whole top edge of the frame places it."""
    edge = SCREEN_WIDTH + 2 * FRAME
    row_bytes = shot.width * 3
    for colour in FRAME_COLOURS:
        run = bytes(colour) * edge
        for y in range(shot.height - SCREEN_HEIGHT - FRAME):
            at = shot.rgb.find(run, y * row_bytes, (y + 1) * row_bytes)
            if at < 0 or at % 3:
                continue
            left, top = at // 3 % shot.width + FRAME, y + FRAME
            rows = [shot.rgb[((top + dy) * shot.width + left) * 3:
                             ((top + dy) * shot.width + left + SCREEN_WIDTH) * 3]
                    for dy in range(SCREEN_HEIGHT)]
            return Picture(SCREEN_WIDTH, SCREEN_HEIGHT, b"".join(rows))
    return None


class Firefox:
    """Firefox showing `url` in a window of its own on a private X server, which has the
    keyboard."""

    def __init__(self, url, width=1280, height=900):
        self.server = XServer(width, height)
        self.profile = tempfile.mkdtemp(prefix="ailen-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            prefs.write(PROFILE)
        self.process = subprocess.Popen(
            [FIREFOX, "--no-remote", "--new-instance", "--profile", self.profile,
             "--width", str(width), "--height", str(height), url],
            env=self.server.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = self.server.wait_for_window("Mozilla Firefox", timeout=WINDOW_SECONDS)
        self.server.focus(self.window)

    def press(self, *keys):
        """Real key presses (xdotool's names), to the window that has the keyboard. Each key's
        release is sent right after its press: the page holds a control whose release comes
        33 ms late as a held key, and repeats it, as a busy machine's `xdotool key` can give."""
        steps = []
        for key in keys:
            steps += ["keydown", key, "keyup", key, "sleep", "0.02"]
        self.server.run("xdotool", *steps)

    def picture(self):
        """The game's picture as the window shows it now, or None while the page shows none."""
        return framed_picture(self.server.screenshot(self.window))

    def wait_for(self, test, timeout=60):
        """Screenshots until the game's picture passes `test`; the last picture either way."""
        deadline = time.monotonic() + timeout
        while True:
            picture = self.picture()
            if (picture is not None and test(picture)) or time.monotonic() > deadline:
                return picture
            time.sleep(0.05)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.server.stop()
        shutil.rmtree(self.profile, ignore_errors=True)
