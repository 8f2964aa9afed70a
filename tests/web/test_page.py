"""The web build in a real browser: banner, keys, the ship's moves, the error dialog, the end.

Run after scripts/web with: cd tests && /usr/bin/python3 -m unittest -v web.test_page
"""

import shutil
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from harness.browser import copy_build_without, decode_png
from harness.page_fixture import ALIEN_AWAY, PageFixture, ship_at
from harness.pictures import lit_pixels, prompt_shown

HUD_PREFIX = "ailens shot: 0 | health: "
DIALOG_FACE = (212, 208, 200)


class PageTest(PageFixture):
    seed = ALIEN_AWAY
    controls = "typed"

    def test_banner_and_prompt_in_the_font_on_a_focused_canvas(self):
        picture = self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.assertEqual((picture.width, picture.height), (499, 415))
        # Nothing else is drawn but the blinking cursor in the prompt's next cell.
        white = picture.count((255, 255, 255))
        cursor = picture.count((255, 255, 255), 16, 16, 24, 32)
        self.assertEqual(white - cursor, lit_pixels("Level 1? "))
        self.assertEqual(self.browser.driver.switch_to.active_element, self.browser.canvas)

    def test_enter_starts_the_level_with_the_heads_up_line_and_the_pages_seed(self):
        self.start_level()
        # The alien may pass over the top row for a moment; a beam may already have struck.
        self.wait_for(lambda p: p.text_at(1, 1, HUD_PREFIX), "no heads-up line")
        # The page's seed= query seeds the game, as its recording says.
        self.assertEqual(self.recording().splitlines()[1], f"# seed {ALIEN_AWAY}")

    def test_twenty_presses_of_x_move_the_ship_down_a_hundred_pixels(self):
        self.start_level()
        # Five at a time, so the key ring (15 places) holds them however slow the frames.
        for y in range(225, 301, 25):
            self.press(*"xxxxx")
            self.wait_for(ship_at(200, y), f"the ship did not reach (200, {y})")
        # The game's keys do not scroll the page.
        self.assertEqual(self.browser.driver.execute_script("return window.scrollY"), 0)

    def test_alt_enter_cycles_full_screen_and_back(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        driver = self.browser.driver
        placed = lambda: driver.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return [!!document.fullscreenElement, r.left, r.top, r.width, r.height];",
            self.browser.canvas)
        in_the_page = placed()
        self.assertEqual(in_the_page[0::3], [False, 499], "not 1:1 in the page")
        self.press_with(Keys.ALT, Keys.ENTER)
        self.assertTrue(self.browser.wait_until(lambda: placed()[0]), "not in full screen")
        # The first full-screen variant shows the picture one to one in the middle.
        width, height = driver.execute_script("return [innerWidth, innerHeight]")
        self.assertEqual(placed()[1:], [(width - 499) // 2, (height - 415) // 2, 499, 415])
        picture = decode_png(driver.get_screenshot_as_png())
        self.assertTrue(picture.text_at(1, 1, "Level 1", origin=((width - 499) // 2,
                                                                  (height - 415) // 2)))
        # Scaled variants stay crisp: nearest neighbour, never smoothed.
        self.assertEqual(self.browser.canvas.value_of_css_property("image-rendering"), "pixelated")
        for _ in range(4):
            self.press_with(Keys.ALT, Keys.ENTER)
        self.assertTrue(self.browser.wait_until(lambda: placed() == in_the_page),
                        f"not back where it was in the page: {placed()} after {in_the_page}")
        self.wait_for(prompt_shown("Level 1"), "the game's picture is gone after full screen")

    def test_pace_keys_step_the_pace_from_200_frames_a_second_to_unpaced(self):
        pace = self.browser.element("pace")
        self.assertTrue(self.browser.wait_until(lambda: pace.text == "200 frames/s"), pace.text)
        self.start_level()
        # Ten x park the ship at (200, 250), where no beam starts: the game cannot end meanwhile.
        self.press(*"xxxxxxxxxx")
        self.wait_for(ship_at(200, 250), "the ship did not reach (200, 250)")
        for _ in range(4):
            self.press_with(Keys.CONTROL, Keys.F11)
        self.assertTrue(self.browser.wait_until(lambda: pace.text == "30 frames/s"), pace.text)
        # Frames keep to their slots, a thirtieth of a second apart, however busy the machine: in
        # any span the frames begun are at most one more than its slots, and one more again for a
        # frame that began up to a slot late and kept its slot.
        first = self.frames_begun()
        time.sleep(2)
        frames, seconds = self.frames_since(first)
        self.assertLessEqual(frames, 30 * seconds + 2)
        for _ in range(8):
            self.press_with(Keys.CONTROL, Keys.F12)
        self.assertTrue(self.browser.wait_until(lambda: pace.text == "unpaced"), pace.text)
        # Unpaced, the frames soon outrun the 30 a second they were held to, by as much as a
        # slow software-rendered browser on a busy machine manages: waited for, not timed.
        first = self.frames_begun()

        def outran_30_a_second():
            frames, seconds = self.frames_since(first)
            return frames > 30 * seconds + 2

        self.assertTrue(self.browser.wait_until(outran_30_a_second),
                        "unpaced is no faster than 30 frames/s")

    def frames_begun(self):
        """The frames begun so far, and the page's own time, in seconds."""
        frames, milliseconds = self.browser.driver.execute_script(
            "return [ailenGame._web_frames_begun(), performance.now()]")
        return frames, milliseconds / 1000

    def frames_since(self, first):
        """The frames begun since `first` (from frames_begun), and the time since, exactly."""
        frames, seconds = self.frames_begun()
        return frames - first[0], seconds - first[1]

    def test_pause_holds_the_game_and_the_next_key_is_consumed(self):
        self.start_level()
        self.press(Keys.PAUSE)
        self.press("d")  # ends the pause, moves nothing
        self.press("d")
        self.wait_for(ship_at(205, 200), "the second d did not move the ship")
        # Keys are taken in order: once the w after them has moved the ship, both d have been
        # taken, and the ship shows that only one of them moved it.
        self.press("w")
        self.wait_for(ship_at(205, 195), "the first d was not consumed, or w did not move it")

    def test_ctrl_break_ends_the_program_and_the_page_offers_to_play_again(self):
        self.start_level()
        self.press_with(Keys.CONTROL, Keys.PAUSE)
        ended = self.browser.element("ended")
        self.assertTrue(self.browser.wait_until(ended.is_displayed), "the page did not say so")
        self.assertIn("ended", ended.text)
        self.browser.element("play-again").click()
        self.assertTrue(self.browser.wait_until(lambda: not ended.is_displayed()))
        self.wait_for(prompt_shown("Level 1"), "playing again shows no banner")
        self.browser.canvas = self.browser.element("screen")
        self.press(Keys.ENTER)
        self.wait_for(ship_at(200, 200), "the new game takes no keys")


class DialogFixture(PageFixture):
    def dialog_shown(self):
        return self.browser.element("dialog").is_displayed()

    def count_dialog_openings(self):
        """Counts the dialog's openings in the page, so that none is missed between screenshots;
        a function that tells how many there have been."""
        self.browser.driver.execute_script("""
            window.dialogOpenings = 0;
            const dialog = document.getElementById("dialog");
            new MutationObserver(() => { if (!dialog.hidden) window.dialogOpenings++; })
                .observe(dialog, {attributes: true, attributeFilter: ["hidden"]});""")
        return lambda: self.browser.driver.execute_script("return window.dialogOpenings")


class MissingPictureTest(DialogFixture):
    expected_errors = ("ailen.png",)  # the server's 404

    @classmethod
    def setUpClass(cls):
        cls.folder = copy_build_without("ailen.png")
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_missing_alien_picture_brings_the_dialog_back_until_no(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        openings = self.count_dialog_openings()
        self.press(Keys.ENTER)
        self.assertTrue(self.browser.wait_until(lambda: openings() == 1), "no dialog")
        self.assertEqual(self.browser.element("dialog-title").text, "Unhandled Error #258 - ailen")
        face_element = self.browser.element("dialog-face")
        face = self.browser.screenshot(face_element)
        # The desktop dialog's text, in the game's font: black on the dialog's face.
        for row, text in ((1, "Line: "), (2, "Invalid handle"), (3, "Continue?")):
            self.assertTrue(all(face.cell_matches(row, 1 + i, c, origin=(16, 16), ink=(0, 0, 0),
                                                  paper=DIALOG_FACE)
                                for i, c in enumerate(text)), text)
        # Yes: the game goes on, and the next frame that draws the alien asks again.
        self.press("y")
        self.assertTrue(self.browser.wait_until(lambda: openings() == 2), "no second dialog")
        # No, by a click on its button: the program ends, and the page says so.
        # The No button's middle, from the face's middle (where Selenium's offsets start).
        ActionChains(self.browser.driver).move_to_element_with_offset(
            face_element, 46, face.height // 2 - 29).click().perform()
        ended = self.browser.element("ended")
        self.assertTrue(self.browser.wait_until(ended.is_displayed), "the page did not say so")
        self.assertFalse(self.dialog_shown())


class FailedDownloadTest(DialogFixture):
    """The alien picture's first download fails, its connection dropped: that game has it
    missing, as a 404 would, and the next game downloads it again."""

    expected_errors = ("ailen.png",)  # the dropped connection
    seed = ALIEN_AWAY
    # Without the offline worker, whose own downloads would come between.
    new_document_script = "delete Navigator.prototype.serviceWorker;"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server.drop_once.add("/ailen.png")

    def test_a_picture_whose_download_failed_is_missing_from_that_game_alone(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.assertEqual(len(self.server.dropped), 1, self.server.requested)
        openings = self.count_dialog_openings()
        self.press(Keys.ENTER)
        self.assertTrue(self.browser.wait_until(lambda: openings() == 1), "no dialog")
        self.assertEqual(self.browser.element("dialog-title").text, "Unhandled Error #258 - ailen")
        self.press("n")
        ended = self.browser.element("ended")
        self.assertTrue(self.browser.wait_until(ended.is_displayed), "the page did not say so")
        self.browser.element("play-again").click()
        self.assertTrue(self.browser.wait_until(lambda: not ended.is_displayed()),
                        self.browser.element("status").text)
        self.wait_for(prompt_shown("Level 1"), "playing again shows no banner")
        self.browser.canvas = self.browser.element("screen")
        self.press(Keys.ENTER)
        self.wait_for(ship_at(200, 200), "the new game takes no keys")
        # The alien walks in from its first frame: a second of play draws it many times.
        frames = lambda: self.browser.driver.execute_script(
            "return ailenGame._web_frames_begun()")
        played = frames()
        self.assertTrue(self.browser.wait_until(lambda: frames() > played + 200),
                        "the game stopped")
        self.assertEqual(openings(), 1, "the alien's picture is still missing")
        self.assertEqual(self.browser.element("status").text, "")


if __name__ == "__main__":
    unittest.main()
