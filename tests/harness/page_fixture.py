"""The web page's tests: the web build served by a static server and opened in a fresh browser for
each test, keys pressed on its canvas, the ship looked for in the canvas's pictures, and links to
recordings made and read as the page makes and reads them.

The ship's sprite is read from the web build's picture when this module is imported.
"""

import base64
import os
import statistics
import unittest
import zlib

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from .browser import WEB_BUILD, Browser, StaticServer
from .pictures import opaque_pixels, prompt_shown


SHIP = opaque_pixels(os.path.join(WEB_BUILD, "shot.png"))
# A seed whose first alien keeps away from the ship's start for many seconds: for a fixture's
# `seed`, where an alien over the ship would hide it from the tests' pictures.
ALIEN_AWAY = 9


def sprite_at(pixels, x, y):
    """A test of a picture: the whole sprite of `pixels` is at (x, y)."""
    return lambda picture: all(
        0 <= x + dx < picture.width and 0 <= y + dy < picture.height
        and picture.pixel(x + dx, y + dy) == colour for dx, dy, colour in pixels)


def ship_at(x, y):
    return sprite_at(SHIP, x, y)


def link_to(server, recording):
    """A link to the page on `server` as the page makes it, to a recording of any bytes: its
    fragment is "#watch=" and the bytes compressed in zlib's format, in base64url."""
    data = base64.urlsafe_b64encode(zlib.compress(recording)).rstrip(b"=").decode()
    return f"{server.url}#watch={data}"


def recording_in_link(link):
    """The bytes of the recording that a link to the page carries."""
    data = link.split("#watch=", 1)[1]
    return zlib.decompress(base64.urlsafe_b64decode(data + "=" * (-len(data) % 4)))


# A held control's presses: at once, then about 30 a second (33 ms apart), 6 to 7 of the page's
# frames apart at its 200 a second. Bounds far from both that rate and the half-second delay of a
# system's typing repeat, for a busy machine: the first repeat within a quarter of a second, and
# half of all the gaps within a tenth.
HELD_REPEAT_MS = 33
FIRST_REPEAT_FRAMES = 50
TYPICAL_GAP_FRAMES = 20


def frames_with(recording, key):
    """The frames in which the game took `key`, from the page's recording."""
    return [int(line.split(" ", 1)[0]) for line in recording.splitlines()
            if line and not line.startswith("#") for _ in range(line.split(" ", 1)[1].count(key))]


# In the page: whether the game's frames stand still while the page's own timers run 50 rounds
# of 20 ms. A game that runs begins frames between them (its waits are timers and messages of the
# same thread), and a stalled browser runs none of them either, so a stall cannot pass for a
# pause.
FRAMES_STAND_STILL = """
const done = arguments[arguments.length - 1];
const first = ailenGame._web_frames_begun();
let rounds = 0;
const round = () => {
  if (ailenGame._web_frames_begun() !== first) done(false);
  else if (++rounds === 50) done(true);
  else setTimeout(round, 20);
};
setTimeout(round, 20);
"""


class PageFixture(unittest.TestCase):
    """One static server for the class; a fresh browser for each test."""

    folder = WEB_BUILD
    # Console errors a test expects (a file it left out on purpose), as parts of their messages.
    expected_errors = ()
    # A script run in every document the test's browser opens, before the page's own.
    new_document_script = None
    # The page's seed= query, for tests whose alien must walk the same way at every run; None
    # opens the page as a visitor does, its game seeded from the clock.
    seed = None
    # The page's controls= query: "typed" for tests that count the ship's steps by the keys they
    # type (a key whose release came late would repeat with the page's own arcade controls);
    # None opens the page with its own controls.
    controls = None

    @classmethod
    def setUpClass(cls):
        cls.server = StaticServer(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.browser = Browser()
        self.addCleanup(self.browser.stop)
        self.addCleanup(self.assert_no_console_errors)
        if self.new_document_script:
            self.browser.run_on_new_documents(self.new_document_script)
        self.browser.open(self.page_address())

    def page_address(self):
        """The page's address on the class's server, with the class's seed and controls."""
        query = "&".join(f"{name}={value}" for name, value in
                         (("seed", self.seed), ("controls", self.controls)) if value is not None)
        return self.server.url + (f"?{query}" if query else "")

    def assert_paused(self, what, browser=None):
        """The game's frames stand still, judged in the page (a pause begins at the next
        frame)."""
        browser = browser or self.browser
        self.assertTrue(browser.wait_until(
            lambda: browser.driver.execute_async_script(FRAMES_STAND_STILL)), what)

    def assert_no_console_errors(self):
        errors = [entry["message"] for entry in self.browser.console_errors()
                  if not any(expected in entry["message"] for expected in self.expected_errors)]
        self.assertEqual(errors, [], "errors on the browser's console")

    def press(self, *keys):
        ActionChains(self.browser.driver).send_keys_to_element(self.browser.canvas, *keys).perform()

    def press_with(self, modifier, key):
        ActionChains(self.browser.driver).key_down(modifier, self.browser.canvas).send_keys(
            key).key_up(modifier).perform()

    def wait_for(self, test, what, **kwargs):
        picture = self.browser.wait_for_screen(test, **kwargs)
        self.assertTrue(test(picture), what)
        return picture

    def page_export(self, module, name):
        """What one of the page's modules (such as "recordings.js") exports as `name`."""
        return self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "import(`./${arguments[0]}`).then((module) => done(module[arguments[1]]),"
            " (error) => done(`failed: ${error}`));", module, name)

    def recording(self, browser=None):
        """The recording of the game the page (in this test's browser or `browser`) plays, so
        far."""
        return (browser or self.browser).driver.execute_script(
            "return ailenGame.UTF8ToString(ailenGame._web_recording())")

    def assert_held_steadily(self, key, before, what):
        """The presses of a held `key` since the recording `before`: at once, then steadily, never
        two in one frame (no backlog behind a slow frame, nothing doubled)."""
        start = (frames_with(before, key) or [-1])[-1]
        frames = [frame for frame in frames_with(self.recording(), key) if frame > start]
        self.assertEqual(len(frames), len(set(frames)), f"{what}: two presses in a frame")
        gaps = [later - earlier for earlier, later in zip(frames, frames[1:])]
        self.assertGreater(len(gaps), 0, f"{what}: no repeat")
        self.assertLessEqual(gaps[0], FIRST_REPEAT_FRAMES, f"{what}: the first repeat waited")
        self.assertLessEqual(statistics.median(gaps), TYPICAL_GAP_FRAMES,
                             f"{what}: repeats came slowly, {gaps}")

    def start_level(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.press(Keys.ENTER)
        self.wait_for(ship_at(200, 200), "the ship did not appear at (200, 200)")
