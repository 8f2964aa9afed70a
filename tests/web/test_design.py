"""The page as a designed game page: its heading and how-to-play text from the game's figures, in
the game's own font; the keyboard kept with the game after every control; one status line whose
messages belong to their moment; Pause told over the picture; what to do next at the end; and the
layout at three sizes (a desktop window of 1280 x 800, a phone upright and on its side): the
picture at a whole-number scale with no empty band beside it, nothing off the screen, nothing
over anything else, every control reachable by touch and by Tab. The three layouts' screenshots
are kept in build/test-output/page-layouts/ (AILEN_TEST_OUTPUT names another folder), to look
at, never compared: fonts and their smoothing differ by system.

Run after scripts/web, from tests/: python3 -m unittest -v web.test_design
"""

import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from harness import REPO, web_font
from harness.browser import WEB_BUILD, Browser, StaticServer
from harness.page_fixture import ALIEN_AWAY, PageFixture, frames_with, link_to, ship_at
from harness.pictures import prompt_shown
from harness.recording_fixture import (
    GOLDEN, RecordingFixture, figures_told, last_traced, replay)

OUTPUT = os.environ.get("AILEN_TEST_OUTPUT", os.path.join(REPO, "build", "test-output"))
DESKTOP = (1280, 800, 1)
PORTRAIT = (390, 844, 3)
LANDSCAPE = (844, 390, 3)

# Counts the downloads the page starts (recordings.js clicks a link with a download name), as
# they start: a file on the disk comes later, whenever the browser writes it. A share sheet
# stands in for a phone's, so that Share shows; it answers at once.
COUNT_DOWNLOADS_AND_SHARE = """
window.downloadsStarted = 0;
const clickLink = HTMLAnchorElement.prototype.click;
HTMLAnchorElement.prototype.click = function () {
  if (this.download) window.downloadsStarted += 1;
  return clickLink.call(this);
};
Navigator.prototype.share = () => Promise.resolve();
"""

# In the page: what is wrong with the layout. Each shown part (the heading, the how-to-play
# text, the picture, the status line, each group, button and field) lies wholly on the screen
# (which does not scroll), over no other part but those inside it, with its text whole; each
# control is what a touch at its middle meets.
LAYOUT_PROBLEMS = """
const problems = [];
const shown = (element) => element.getClientRects().length > 0 &&
  getComputedStyle(element).visibility !== "hidden";
const parts = [...document.querySelectorAll(
  "h1, #how-to-play, #stage, #status, .group, h2, #keys-help, #pace, button, #link")]
  .filter(shown).filter((element) => element.id !== "status" || element.textContent);
const name = (element) => element.id || element.getAttribute("aria-label") ||
  element.textContent.trim() || element.className;
const box = (element) => element.getBoundingClientRect();
const scroller = document.scrollingElement;
if (scroller.scrollWidth > innerWidth || scroller.scrollHeight > innerHeight) {
  problems.push(`the page scrolls: ${scroller.scrollWidth} x ${scroller.scrollHeight}`);
}
for (const part of parts) {
  const b = box(part);
  if (b.left < -0.5 || b.top < -0.5 || b.right > innerWidth + 0.5 ||
      b.bottom > innerHeight + 0.5) {
    problems.push(`${name(part)} is off the screen: ${[b.left, b.top, b.right, b.bottom]}`);
  }
  if (part.scrollWidth > part.clientWidth + 1 && part.id !== "link") {
    problems.push(`${name(part)} cuts its text`);
  }
}
for (const [i, a] of parts.entries()) {
  for (const b of parts.slice(i + 1)) {
    if (a.contains(b) || b.contains(a)) continue;
    const p = box(a), q = box(b);
    if (p.left < q.right - 0.5 && q.left < p.right - 0.5 && p.top < q.bottom - 0.5 &&
        q.top < p.bottom - 0.5) {
      problems.push(`${name(a)} and ${name(b)} overlap`);
    }
  }
}
for (const button of parts.filter((part) => part.tagName === "BUTTON")) {
  const b = box(button);
  const met = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
  if (!button.contains(met)) problems.push(`a touch on ${name(button)} meets ${met && name(met)}`);
}
return problems;
"""

# The picture's place in device pixels, its area's, and the device pixel ratio.
PICTURE_PLACE = """
const scaled = (element) => { const b = element.getBoundingClientRect();
  return [b.left, b.top, b.width, b.height].map((v) => v * devicePixelRatio); };
return [scaled(document.getElementById("screen")),
        scaled(document.getElementById("screen-area"))];
"""


def glyph_rows(glyphs):
    """The pixels of the game's font's `glyphs` (numbers in its table) on one row of cells: a
    list of 16 strings of "#" and "." for lit and dark."""
    table = web_font.read_table()
    return ["".join("#" if table[glyph][row] & (0x80 >> x) else "."
                    for glyph in glyphs for x in range(8)) for row in range(16)]


def tab_round(driver):
    """From the game's canvas, Tab pressed once for each control shown and twice more: the
    controls shown (by a name each), and those the focus has been on."""
    driver.execute_script("document.getElementById('screen').focus()")
    named = ("const named = (element) => element.id || element.getAttribute('aria-label') ||"
             " element.textContent;")
    controls = set(driver.execute_script(
        named + "return [...document.querySelectorAll('button')].filter((button) =>"
        " button.getClientRects().length && !button.disabled).map(named)"))
    reached = set()
    for _ in range(len(controls) + 2):
        ActionChains(driver).send_keys(Keys.TAB).perform()
        reached.add(driver.execute_script(named + "return named(document.activeElement)"))
    return controls, reached


class DesignFixture(PageFixture):
    seed = ALIEN_AWAY

    def active_id(self):
        return self.browser.driver.execute_script("return document.activeElement.id")

    def type_keys(self, *keys):
        """Keys typed as the player types them: to whatever has the focus."""
        ActionChains(self.browser.driver).send_keys(*keys).perform()

    def status(self):
        return self.browser.element("status").text


class HeadingTest(DesignFixture):
    def test_the_heading_names_the_game_and_the_text_says_how_to_win_with_its_keys(self):
        driver = self.browser.driver
        self.assertEqual(driver.find_element("css selector", "h1").text, "ailen")
        self.assertEqual(driver.title, "ailen")
        text = self.browser.element("how-to-play").text
        for told in ("Shoot the alien 30 times to win a level", "win all 5 levels",
                     "with 50 health", "Move with w a x d, fire with s",
                     "answer the game's questions with Enter"):
            self.assertIn(told, text)

    def test_the_page_writes_in_the_games_own_font(self):
        # The heading and the controls are written in it...
        self.assertTrue(self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            document.fonts.ready.then(() => done(
              ["h1", "button", "#how-to-play"].every((selector) => getComputedStyle(
                document.querySelector(selector)).fontFamily.startsWith('"ailen 8x16"')) &&
              document.fonts.check('16px "ailen 8x16"', "ailen")));"""), "not in the font")
        # ...and at 16 pixels it draws each of its characters exactly as the game's table has
        # its glyph, a line of them at a time.
        characters = sorted(web_font.characters().items())
        for at in range(0, len(characters), 32):
            line = characters[at:at + 32]
            text = "".join(char for char, _ in line)
            with self.subTest(text):
                self.assertEqual(self.drawn_in_the_page(text),
                                 glyph_rows([glyph for _, glyph in line]))

    def drawn_in_the_page(self, text):
        """`text` drawn by the page's browser in its font at 16 pixels, white on black, as rows
        of "#" (white), "." (black) and "?" (anything between)."""
        return self.browser.driver.execute_async_script("""
            const [text, done] = arguments;
            document.fonts.load('16px "ailen 8x16"').then(() => {
              const canvas = document.createElement("canvas");
              canvas.width = 8 * text.length;
              canvas.height = 16;
              const context = canvas.getContext("2d");
              context.fillStyle = "#000";
              context.fillRect(0, 0, canvas.width, canvas.height);
              context.fillStyle = "#fff";
              context.font = '16px "ailen 8x16"';
              context.textBaseline = "alphabetic";
              context.fillText(text, 0, 12);
              const pixels = context.getImageData(0, 0, canvas.width, 16).data;
              const rows = [];
              for (let y = 0; y < 16; y++) {
                let row = "";
                for (let x = 0; x < canvas.width; x++) {
                  const value = pixels[(y * canvas.width + x) * 4];
                  row += value === 255 ? "#" : value === 0 ? "." : "?";
                }
                rows.push(row);
              }
              done(rows);
            });""", text)


class KeysStayWithTheGameTest(RecordingFixture, DesignFixture):
    new_document_script = COUNT_DOWNLOADS_AND_SHARE

    def downloads_started(self):
        return self.browser.driver.execute_script("return downloadsStarted")

    def test_after_any_control_the_next_keys_are_the_games(self):
        self.browser.allow_clipboard(self.server.url)
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        # A click on a control, then Enter: the prompt's, not the control's.
        self.browser.element("slower").click()
        self.assertEqual(self.active_id(), "screen")
        self.type_keys(Keys.ENTER)
        self.wait_for(ship_at(200, 200), "the Enter after a click did not reach the game")
        y = 200
        # Each control, clicked as a player clicks it; then Enter and Space, which press no
        # control, and an x that the game takes. (In full screen the picture covers the button:
        # the browser's Escape leaves it.)
        controls = ["faster", "download", "copy-link", "share", "slower", "full-screen"]
        for control in controls:
            with self.subTest(control):
                downloads = self.downloads_started()
                self.browser.element(control).click()
                self.assertEqual(self.active_id(), "screen")
                self.type_keys(Keys.ENTER, Keys.SPACE, "x")
                y += 5
                self.wait_for(ship_at(200, y), f"the x after {control} did not reach the game")
                self.assertEqual(self.downloads_started(),
                                 downloads + (control == "download"), "a download too many")
        self.browser.driver.execute_script("document.exitFullscreen()")
        # A control reached by Tab: Enter presses it once, and the next Enter is the game's.
        self.browser.driver.execute_script("document.getElementById('download').focus()")
        self.type_keys(Keys.ENTER)
        self.assertTrue(self.browser.wait_until(lambda: self.active_id() == "screen"))
        self.type_keys(Keys.ENTER, "x")
        self.wait_for(ship_at(200, y + 5), "the x after a control reached by Tab went astray")
        self.assertEqual(self.downloads_started(), 2)

    def test_keys_typed_in_the_link_stay_there_and_escape_goes_back_to_the_game(self):
        self.browser.allow_clipboard(self.server.url)
        self.start_level()
        self.browser.element("copy-link").click()
        field = self.browser.element("link")
        self.assertTrue(self.browser.wait_until(field.is_displayed), "no link shown")
        # The link is shown whole.
        self.assertEqual(self.browser.driver.execute_script(
            "return arguments[0].scrollHeight <= arguments[0].clientHeight", field), True)
        field.click()
        self.assertEqual(self.active_id(), "link")
        self.type_keys("xxxxx", Keys.ENTER)
        self.type_keys(Keys.ESCAPE)
        self.assertEqual(self.active_id(), "screen")
        self.type_keys("d")
        self.wait_for(ship_at(205, 200), "the d after Escape did not reach the game")
        self.assertEqual(frames_with(self.recording(), "x"), [], "a key typed in the field moved")

    def test_tab_reaches_every_control_from_the_game(self):
        self.start_level()
        self.assertEqual(self.active_id(), "screen")
        controls, reached = tab_round(self.browser.driver)
        self.assertLessEqual(controls, reached)
        # Tab is the page's: the game took none (a recording writes a Tab as \t).
        self.assertEqual(frames_with(self.recording(), "\\t"), [])


class MessagesTest(RecordingFixture, DesignFixture):
    def test_messages_belong_to_their_moment(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        bad = self.path("bad.txt")
        with open(bad, "wb") as file:
            file.write(b"shopping: milk\n")
        self.open_file(bad)
        self.assertTrue(self.browser.wait_until(
            lambda: self.status().startswith("bad.txt cannot be played")), self.status())
        # The refusal stays while the game goes on...
        self.press(Keys.ENTER)
        self.wait_for(ship_at(200, 200), "the game did not go on")
        self.assertTrue(self.status().startswith("bad.txt cannot be played"), self.status())
        # ...and is gone with the next game, here a link's, as the watch's note is with its end.
        with open(os.path.join(GOLDEN, "closed_in_play.recording"), "rb") as file:
            link = link_to(self.server, file.read())
        self.browser.driver.execute_script(
            "window.earlierGame = window.ailenGame; location.hash = arguments[0]",
            link.split("#", 1)[1])
        self.assertTrue(self.browser.wait_until(lambda: self.browser.driver.execute_script(
            "return window.ailenGame !== window.earlierGame")), "the link did not play")
        self.assertTrue(self.status().startswith("Watching"), self.status())
        # What holds for the whole watch outlives the use of a control meanwhile.
        self.browser.element("faster").click()
        self.assertTrue(self.status().startswith("Watching"), self.status())
        self.press_with(Keys.CONTROL, Keys.PAUSE)
        ended = self.browser.element("ended")
        self.assertTrue(self.browser.wait_until(ended.is_displayed), "the watch did not end")
        self.assertEqual(self.status(), "")
        self.browser.element("play-again").click()
        self.assertTrue(self.browser.wait_until(lambda: not ended.is_displayed()))
        self.assertEqual(self.status(), "")

    def test_the_end_offers_what_to_do_next_and_tells_how_the_game_ended(self):
        self.start_level()
        self.press_with(Keys.CONTROL, Keys.PAUSE)
        ended = self.browser.element("ended")
        self.assertTrue(self.browser.wait_until(ended.is_displayed), "the page did not say so")
        end_line = self.browser.element("ended-text").text
        self.assertTrue(end_line.startswith("The game ended at level 1 with "), end_line)
        buttons = self.browser.driver.execute_script(
            "return [...document.querySelectorAll('#ended button')]"
            ".filter((button) => button.getClientRects().length).map((button) => button.id)")
        shared = ["share-at-end"] if self.browser.driver.execute_script(
            "return Boolean(navigator.share)") else []
        self.assertEqual(buttons, ["play-again", "download-at-end", "copy-link-at-end"] + shared +
                         ["save-soundtrack"])
        self.assertEqual(self.active_id(), "play-again")
        # Download at the end hands the keys back to Play again: Enter then plays again.
        recording = self.download("download-at-end")
        self.assertEqual(self.active_id(), "play-again")
        # The line's figures are those of the game's last frame, as the desktop replays it.
        played = replay("--recording", recording, "--trace", self.path("replay.trace"))
        self.assertEqual(played.returncode, 0, played.stderr)
        self.assertEqual(figures_told(end_line), last_traced(self.path("replay.trace")), end_line)
        self.type_keys(Keys.ENTER)
        self.assertTrue(self.browser.wait_until(lambda: not ended.is_displayed()),
                        "Enter did not play again")


class EndLineTest(RecordingFixture, DesignFixture):
    def test_a_watched_game_over_and_win_end_with_their_own_lines(self):
        for name in ("game_over", "win"):
            with self.subTest(name):
                self.watch_file(os.path.join(GOLDEN, f"{name}.recording"))
                self.go_unpaced()
                self.wait_for_watch_end(self.browser)
                self.press(Keys.ENTER)
                ended = self.browser.element("ended")
                self.assertTrue(self.browser.wait_until(ended.is_displayed), "no end")
                end_line = self.browser.element("ended-text").text
                if name == "win":
                    self.assertEqual(end_line, "You beat the game: all 5 levels won!")
                else:
                    self.assertTrue(end_line.startswith("Game over at "), end_line)
                    self.assertEqual(figures_told(end_line),
                                     last_traced(os.path.join(GOLDEN, "game_over.trace")))


class PauseTest(DesignFixture):
    def test_paused_is_shown_over_the_picture_while_the_pause_holds(self):
        self.start_level()
        paused = self.browser.element("paused")
        self.assertFalse(paused.is_displayed())
        self.press(Keys.PAUSE)
        self.assertTrue(self.browser.wait_until(paused.is_displayed), "Paused is not shown")
        self.assertEqual(paused.text, "Paused")
        self.assert_paused("Pause did not hold the game")
        # Over the picture, and the picture itself untouched.
        self.assertTrue(self.browser.driver.execute_script(
            "const p = document.querySelector('#paused p').getBoundingClientRect();"
            "const s = document.getElementById('screen').getBoundingClientRect();"
            "return p.left >= s.left && p.right <= s.right && p.top >= s.top &&"
            " p.bottom <= s.bottom"))
        self.press("d")  # ends the pause
        self.assertTrue(self.browser.wait_until(lambda: not paused.is_displayed()),
                        "Paused stays after the pause")


class LayoutTest(unittest.TestCase):
    """Each layout in a browser of its own, at the Level 1 prompt."""

    def test_the_three_layouts(self):
        server = StaticServer(WEB_BUILD)
        self.addCleanup(server.stop)
        folder = os.path.join(OUTPUT, "page-layouts")
        os.makedirs(folder, exist_ok=True)
        cases = [("desktop", DESKTOP, 1), ("phone-upright", PORTRAIT, 2),
                 ("phone-on-its-side", LANDSCAPE, 2)]
        for name, (width, height, ratio), scale in cases:
            with self.subTest(name):
                browser = Browser(phone=(width, height, ratio) if ratio > 1 else None)
                try:
                    self.check_layout(browser, server, os.path.join(folder, f"{name}.png"),
                                      width, height, ratio, scale)
                finally:
                    browser.stop()

    def check_layout(self, browser, server, screenshot, width, height, ratio, scale):
        if ratio == 1:
            browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 1,
                "mobile": False})
        browser.open(server.url + f"?seed={ALIEN_AWAY}")
        self.assertTrue(browser.wait_until(lambda: prompt_shown("Level 1")(
            browser.canvas_picture())), "no banner and prompt")
        # Fonts loaded and the picture placed: the layout holds still.
        browser.driver.execute_async_script(
            "document.fonts.ready.then(() => requestAnimationFrame(() =>"
            " requestAnimationFrame(arguments[arguments.length - 1])))")
        with open(screenshot, "wb") as file:
            file.write(browser.driver.get_screenshot_as_png())
        self.assertEqual(browser.driver.execute_script(LAYOUT_PROBLEMS), [])
        picture, area = browser.driver.execute_script(PICTURE_PLACE)
        for value in picture:
            self.assertAlmostEqual(value, round(value), delta=0.05,
                                   msg="the picture's edges are not on device pixels")
        self.assertEqual([round(picture[2]), round(picture[3])],
                         [499 * scale, 415 * scale])
        if ratio > 1:
            # Its row (upright) or column (on its side) is no larger than the picture,
            # but for the rounding to whole CSS pixels.
            across = 2 if width > height else 3
            self.assertLess(area[across] - picture[across], 2 * ratio,
                            "an empty band beside the picture")
        controls, reached = tab_round(browser.driver)
        self.assertLessEqual(controls, reached, "a control Tab does not reach")
        # The end's offer fits the picture too.
        ActionChains(browser.driver).key_down(Keys.CONTROL, browser.canvas).send_keys(
            Keys.PAUSE).key_up(Keys.CONTROL).perform()
        self.assertTrue(browser.wait_until(browser.element("ended").is_displayed), "no end")
        self.assertEqual(browser.driver.execute_script(LAYOUT_PROBLEMS), [])
        self.assertEqual(browser.driver.execute_script(
            "const inside = (a, b) => a.left >= b.left && a.right <= b.right &&"
            " a.top >= b.top && a.bottom <= b.bottom;"
            "const stage = document.getElementById('stage').getBoundingClientRect();"
            "return [...document.querySelectorAll('#ended button, #ended p')]"
            ".filter((e) => e.getClientRects().length)"
            ".every((e) => inside(e.getBoundingClientRect(), stage))"), True,
            "the end's offer overflows the picture")


if __name__ == "__main__":
    unittest.main()
