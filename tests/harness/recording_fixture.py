"""What the tests of recordings in the page share: ailen-replay, the golden recordings, the line
a watch ends with, the figures an end line tells and those a trace ends with, a clock held at the start of its second, and RecordingFixture, which downloads,
opens files and links and waits for a watch's end."""

import os
import re
import shutil
import subprocess
import tempfile

from selenium.webdriver.common.by import By

from . import REPO
from .page_fixture import PageFixture, recording_in_link
from .pictures import png_picture, rows_differing

REPLAY = os.environ.get("AILEN_REPLAY",
                        os.path.join(REPO, "build", "optimised", "app", "ailen-replay"))
GOLDEN = os.path.join(REPO, "tests", "replay")
ENDED_LINE = "The recording has ended. Press Enter to close."
# The line's text row, below the game's 24.
ENDED_LINE_ROWS = range(24 * 16, 25 * 16)
# A whole game to its game-over screen takes up to a few hundred thousand frames: seconds
# unpaced, minutes on a busy machine.
GAME_OVER_TIMEOUT = 900


def replay(*arguments):
    return subprocess.run([REPLAY, *arguments], capture_output=True, text=True, timeout=900)


def figures_told(end_line):
    """The level, hits and health that an end line such as "Game over at level 3 with 12 hits and
    0 health." tells."""
    told = re.search(r"level (\d+) with (\d+) hits? and (\d+) health", end_line)
    return told and tuple(map(int, told.groups()))


def last_traced(trace):
    """The level, hits and health of the last frame of a trace of ailen-replay."""
    with open(trace) as lines:
        rows = [line.rstrip("\n").split(",") for line in lines if line[0].isdigit()]
    with open(trace) as lines:
        columns = next(lines).rstrip("\n").split(",")
    return tuple(int(rows[-1][columns.index(name)]) for name in ("level", "aliens_shot", "health"))


# Holds the page's clock at the start of its second. The game begins (and begins recording) on
# the edge of a second, so it waits until the test lets the clock go on.
HOLD_THE_SECOND = """
window.secondHeld = true;
const millisecondsOf = Date.prototype.getMilliseconds;
Date.prototype.getMilliseconds = function () {
  return window.secondHeld ? 0 : millisecondsOf.call(this);
};
"""


class RecordingFixture(PageFixture):
    def setUp(self):
        super().setUp()
        self.folder = tempfile.mkdtemp(prefix="ailen-web-recordings-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.browser.save_downloads_in(self.folder)

    def path(self, name):
        return os.path.join(self.folder, name)

    def download(self, button_id, extension=".txt"):
        """Clicks a button that saves a file (a Download recording button, by default); the file
        saved, once it is whole."""
        before = set(os.listdir(self.folder))
        self.browser.element(button_id).click()
        saved = []

        def saved_whole():
            # Chromium may hold the name with an empty file while the download goes to a
            # .crdownload beside it, which it then renames to the name.
            names = set(os.listdir(self.folder)) - before
            saved[:] = [name for name in names if name.endswith(extension)]
            return (bool(saved) and not any(name.endswith(".crdownload") for name in names)
                    and os.path.getsize(self.path(saved[0])) > 0)

        self.assertTrue(self.browser.wait_until(saved_whole), "nothing was downloaded")
        return self.path(saved[0])

    def wait_for_watch_end(self, browser, timeout=GAME_OVER_TIMEOUT):
        """The page's picture once its recording has ended, with the line that says so."""
        found = []

        def ended():
            found[:] = [browser.canvas_picture()]
            return found[0].text_at(25, 1, ENDED_LINE)

        self.assertTrue(browser.wait_until(ended, timeout=timeout, interval=0.5),
                        "the recording's end never came")
        return found[0]

    def open_file(self, path):
        """Opens a file with Open recording…, as a player picks it."""
        self.browser.driver.find_element(By.ID, "recording-file").send_keys(path)

    def watch_file(self, path):
        """Opens a recording's file and waits until the page has started watching it."""
        self.browser.driver.execute_script("window.earlierGame = window.ailenGame")
        self.open_file(path)
        self.assertTrue(self.browser.wait_until(lambda: self.browser.driver.execute_script(
            "return window.ailenGame !== window.earlierGame")),
            "the page did not start watching")

    def watch_link(self, link):
        """Opens a link in a new document (one that differs only in its fragment would not load
        anew) and waits until the page watches it."""
        self.browser.driver.get("about:blank")
        self.browser.open(link)
        status = self.browser.element("status")
        self.assertTrue(self.browser.wait_until(lambda: status.text.startswith("Watching")),
                        status.text)

    def go_unpaced(self):
        for _ in range(4):
            self.browser.element("faster").click()
        pace = self.browser.element("pace")
        self.assertTrue(self.browser.wait_until(lambda: pace.text == "unpaced"), pace.text)

    def copy_link(self):
        """Clicks Copy link; the link the page shows, once it says the link is copied."""
        self.browser.element("copy-link").click()
        status = self.browser.element("status")
        self.assertTrue(self.browser.wait_until(
            lambda: status.text == "The link to this game is copied."), status.text)
        return self.browser.element("link").get_attribute("value")

    def assert_link_plays_as_replayed(self, link, recording):
        """`link` carries the file `recording` whole and, watched, ends on the picture
        ailen-replay ends that recording on."""
        with open(recording, "rb") as file:
            self.assertEqual(recording_in_link(link), file.read())
        played = replay("--recording", recording, "--screenshot", self.path("replay.png"))
        self.assertEqual(played.returncode, 0, played.stderr)
        self.watch_link(link)
        self.go_unpaced()
        picture = self.wait_for_watch_end(self.browser)
        self.assertEqual(rows_differing(picture, png_picture(self.path("replay.png")),
                                        ENDED_LINE_ROWS), [])
