"""The page on a phone: a viewport of 390 x 844 CSS pixels at 3 device pixels each with touch, as
Chromium emulates one, touched through the DevTools protocol (Input.dispatchTouchEvent). The
touch controls play the game, the picture is a whole-number scale of device pixels, and the
desktop, without touch, keeps its layout.

Run after scripts/web with: cd tests && /usr/bin/python3 -m unittest -v web.test_touch
"""

import os
import unittest

from harness.browser import WEB_BUILD, Browser
from harness.page_fixture import ALIEN_AWAY, PageFixture, frames_with, ship_at, sprite_at
from harness.pictures import opaque_pixels, prompt_shown

PORTRAIT = (390, 844, 3)
LANDSCAPE = (844, 390, 3)
CONTROLS = {"Up": "w", "Down": "x", "Left": "a", "Right": "d", "Fire": "s", "Enter": "Enter",
            "Pause": "Pause"}


FIRING_SHIP = opaque_pixels(os.path.join(WEB_BUILD, "shot2.png"))


def firing_ship_at(x, y):
    return sprite_at(FIRING_SHIP, x, y)


class PhoneFixture(PageFixture):
    seed = ALIEN_AWAY

    def setUp(self):
        self.browser = Browser(phone=PORTRAIT)
        self.addCleanup(self.browser.stop)
        self.addCleanup(self.assert_no_console_errors)
        if self.new_document_script:
            self.browser.run_on_new_documents(self.new_document_script)
        self.browser.open(self.page_address())

    def wait_for(self, test, what, timeout=30):
        """The canvas's own pixels: a screenshot of it holds device pixels here."""
        found = []

        def shown():
            found[:] = [self.browser.canvas_picture()]
            return test(found[0])

        self.assertTrue(self.browser.wait_until(shown, timeout=timeout), what)
        return found[0]

    def tap(self, selector):
        point = self.browser.middle_of(selector)
        self.browser.touch("touchStart", (1, *point))
        self.browser.touch("touchEnd")

    def assert_not_scrolled(self):
        self.assertEqual(self.browser.driver.execute_script(
            "return [scrollX, scrollY, document.scrollingElement.scrollTop, "
            "visualViewport.scale, visualViewport.offsetTop]"), [0, 0, 0, 1, 0])


class PhoneTest(PhoneFixture):
    def test_touches_start_the_level_move_the_ship_a_key_a_repeat_and_fire_while_moving(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.tap('[data-key="Enter"]')
        self.wait_for(ship_at(200, 200), "a tap on Enter did not start the level")

        down = self.browser.middle_of('[data-key="x"]')
        fire = self.browser.middle_of('[data-key="s"]')
        taken = lambda key: len(frames_with(self.recording(), key))
        self.browser.touch("touchStart", (1, *down))
        # One touch held: a key at once, then its repeats.
        self.assertTrue(self.browser.wait_until(lambda: taken("x") >= 4), "the pad did not repeat")
        # A second finger on Fire while the first holds the pad.
        self.browser.touch("touchStart", (1, *down), (2, *fire))
        self.assertTrue(self.browser.wait_until(lambda: taken("s") >= 1), "Fire did not fire")
        fired = taken("x")
        self.assertTrue(self.browser.wait_until(lambda: taken("x") >= fired + 2),
                        "the pad stopped repeating when Fire was touched")
        self.browser.touch("touchEnd", (1, *down))
        recording = self.recording()
        self.assertLess(frames_with(recording, "s")[0], frames_with(recording, "x")[-1],
                        "no s came while the pad repeated")

        # However long a busy machine kept the pad held, the keyboard's w brings the ship back
        # into the picture (its 46 rows of 415), five at a time, Fire still held.
        while 200 + 5 * (taken("x") - taken("w")) > 300:
            raised = taken("w") + 5
            self.press(*"wwwww")
            self.assertTrue(self.browser.wait_until(lambda: taken("w") >= raised),
                            "the game did not take the keyboard's w")

        # Fire still held repeats too: the firing ship shows where the keys left it, five pixels
        # down for each x the game took (and up for each w).
        moved = []

        def firing_where_moved(picture):
            moved[:] = [taken("x"), taken("w")]
            return firing_ship_at(200, 200 + 5 * (moved[0] - moved[1]))(picture)

        self.wait_for(firing_where_moved, "no firing ship five pixels down for each x")
        self.browser.touch("touchEnd")
        self.wait_for(ship_at(200, 200 + 5 * (moved[0] - moved[1])),
                      "the ship moved after the pad was let go")
        self.assertEqual([taken("x"), taken("w")], moved)
        self.assert_not_scrolled()

    def test_the_pad_presses_the_keys_of_the_touchs_direction(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.tap('[data-key="Enter"]')
        self.wait_for(ship_at(200, 200), "a tap on Enter did not start the level")
        left, top, size = self.browser.driver.execute_script(
            "const box = document.getElementById('touch-pad').getBoundingClientRect();"
            "return [box.left, box.top, box.width];")
        middle = (left + size / 2, top + size / 2)
        reach = size * 0.3  # inside the round pad
        # Each tap, from the pad's middle: its keys, in the order the pad hands them over. The
        # middle itself moves nothing; the tap after it shows that it has been handled.
        cases = [
            ("the corner between Down and Right", (reach, reach), "xd"),
            ("the corner between Up and Left", (-reach, -reach), "wa"),
            ("a little right of Up", (reach * 0.3, -reach), "w"),
            ("the middle, then Left", (0, 0), ""),
        ]
        for name, (dx, dy), keys in cases:
            with self.subTest(name):
                before = self.recording()
                self.browser.touch("touchStart", (1, middle[0] + dx, middle[1] + dy))
                self.browser.touch("touchEnd")
                if not keys:
                    self.tap('[data-key="a"]')
                    keys = "a"
                taken = {}

                def each_key_of_the_direction_taken_as_often():
                    taken.update({key: len(frames_with(self.recording(), key))
                                  - len(frames_with(before, key)) for key in "wxad"})
                    return len({taken[key] for key in keys}) == 1 and taken[keys[0]] > 0

                # A slow tap may have repeated: each key of the direction as often, and no other.
                self.assertTrue(self.browser.wait_until(each_key_of_the_direction_taken_as_often),
                                f"taken: {taken}")
                self.assertEqual({key for key, count in taken.items() if count}, set(keys))

    def test_pause_holds_the_game_until_the_next_touch_which_it_swallows(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.tap('[data-key="Enter"]')
        self.wait_for(ship_at(200, 200), "a tap on Enter did not start the level")
        self.tap('[data-key="Pause"]')
        frames = lambda: self.browser.driver.execute_script("return ailenGame._web_frames_begun()")
        self.assert_paused("Pause did not hold the game")
        held = frames()
        self.tap('[data-key="Enter"]')  # ends the pause, and is swallowed
        self.assertTrue(self.browser.wait_until(lambda: frames() > held), "the pause held on")
        self.assertEqual(self.recording().count("\\r"), 1, "the Enter that ended the pause counted")


class PhoneLayoutTest(PhoneFixture):
    def picture_box(self):
        """The canvas's place in device pixels, and the device pixel ratio."""
        return self.browser.driver.execute_script(
            "const box = document.getElementById('screen').getBoundingClientRect();"
            "return [box.left, box.top, box.width, box.height].map((v) => v * devicePixelRatio);")

    def assert_whole_number_scale_without_smoothing(self):
        left, top, width, height = self.picture_box()
        for value in (left, top, width, height):
            self.assertAlmostEqual(value, round(value), delta=0.1,
                                   msg="the picture's edges are not on device pixels")
        left, top, width, height = map(round, (left, top, width, height))
        scale = width // 499
        self.assertGreaterEqual(scale, 1)
        self.assertEqual((width, height), (499 * scale, 415 * scale))

        def scaled_exactly():
            # The canvas and the screen agree once the cursor's blink holds still between the two.
            picture = self.browser.canvas_picture()
            shot = self.browser.device_screenshot()
            for y in range(415):
                source = picture.rgb[y * 499 * 3:(y + 1) * 499 * 3]
                row = b"".join(source[x * 3:x * 3 + 3] * scale for x in range(499))
                for copy in range(scale):
                    at = ((top + y * scale + copy) * shot.width + left) * 3
                    if shot.rgb[at:at + len(row)] != row:
                        return False
            return True

        self.assertTrue(self.browser.wait_until(scaled_exactly),
                        f"the screen does not show the picture at exactly {scale} x {scale}")
        return scale

    def assert_controls_beside_or_below_the_picture(self):
        boxes = self.browser.driver.execute_script("""
            const box = (element) => { const r = element.getBoundingClientRect();
              return [r.left, r.top, r.right, r.bottom]; };
            return [box(document.getElementById('stage')), [innerWidth, innerHeight],
              [...document.querySelectorAll('button')].filter((b) => b.offsetParent)
                .map((b) => [b.textContent, box(b)])];""")
        stage, (width, height), buttons = boxes
        for name, (left, top, right, bottom) in buttons:
            with self.subTest(name):
                self.assertTrue(0 <= left and right <= width and 0 <= top and bottom <= height,
                                f"{name} is not on the screen")
                overlaps = left < stage[2] and stage[0] < right and top < stage[3] and \
                    stage[1] < bottom
                self.assertFalse(overlaps, f"{name} lies over the picture")

    def test_the_picture_fits_at_a_whole_number_scale_in_portrait_and_landscape(self):
        for width, height, _ in (PORTRAIT, LANDSCAPE):
            with self.subTest(f"{width} x {height}"):
                self.browser.turn_phone(width, height)
                self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
                # 1170 device pixels across (or down, in landscape) take the picture twice.
                self.assertEqual(self.assert_whole_number_scale_without_smoothing(), 2)
                self.assert_controls_beside_or_below_the_picture()
                self.assert_not_scrolled()

    def test_the_controls_are_buttons_named_for_what_they_do(self):
        named = self.browser.driver.execute_script(
            "return [...document.querySelectorAll('#touch-pad button, #touch-buttons button')]"
            ".map((button) => [button.dataset.key, button.offsetParent !== null]);")
        elements = self.browser.driver.find_elements(
            "css selector", "#touch-pad button, #touch-buttons button")
        self.assertEqual({element.accessible_name: key for element, (key, _) in
                          zip(elements, named)}, CONTROLS)
        self.assertEqual({element.aria_role for element in elements}, {"button"})
        self.assertTrue(all(shown for _, shown in named), "a control is not shown")

    def test_full_screen_keeps_the_controls_and_the_whole_number_scale(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.tap("#full-screen")
        self.assertTrue(self.browser.wait_until(lambda: self.browser.driver.execute_script(
            "return document.fullscreenElement === document.querySelector('main')")),
            "not in full screen")
        self.assert_whole_number_scale_without_smoothing()
        self.assert_controls_beside_or_below_the_picture()
        self.tap("#full-screen")
        self.assertTrue(self.browser.wait_until(lambda: self.browser.driver.execute_script(
            "return document.fullscreenElement === null")), "still in full screen")


class PhoneShareTest(PhoneFixture):
    """The Share button that phones' browsers have is shown on a phone."""

    # A share sheet, as phones' browsers have one.
    new_document_script = "Navigator.prototype.share = () => Promise.resolve();"

    def test_the_share_button_is_shown(self):
        self.assertTrue(self.browser.element("share").is_displayed())


class DesktopLayoutTest(PageFixture):
    def test_without_touch_the_controls_stay_hidden_and_the_picture_one_to_one(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.assertEqual(self.browser.driver.execute_script(
            "return [...document.querySelectorAll('#touch-pad button, #touch-buttons button')]"
            ".filter((button) => button.offsetParent !== null).length"), 0)
        self.assertEqual(self.browser.driver.execute_script(
            "const box = document.getElementById('screen').getBoundingClientRect();"
            "return [box.width, box.height, devicePixelRatio]"), [499, 415, 1])


if __name__ == "__main__":
    unittest.main()
