"""The page's keyboard with its own controls, the arcade controls, through DevTools key events
(Input.dispatchKeyEvent) with a place (KeyboardEvent.code) and a name (KeyboardEvent.key): a
single key down held moves the ship steadily and a release stops it, the arrows steer, Shift
changes nothing, the key in W's place steers up whatever it types and types it at a prompt, two
held keys move diagonally and fire while moving, the browser's repeats type nothing in play, and
keys held when the canvas loses the keyboard stop. With the page's controls=typed query each
press is one key, the browser's repeats typing again.

Judged by the keys the page's recording says the game took, frame by frame, whatever the alien
does (the page's game is seeded from the clock): each w, x, a and d moves the ship five pixels.
A marker (Enter, which moves nothing in play) tells when every key pressed before it has been
taken.

Run after scripts/web, from tests/: python3 -m unittest -v web.test_keyboard
"""

import unittest

from harness.page_fixture import PageFixture, frames_with
from harness.pictures import prompt_shown

# The game's frames in a second at the page's pace.
FRAMES_A_SECOND = 200
# Presses of a held key taken before it is let go, so that its repeats are judged.
HELD_PRESSES = 12
MOVES = "wxad"
SHIFT = 8  # Input.dispatchKeyEvent's modifier bit


def key_lines(recording):
    """The frames' lines of a recording, as (frame, keys taken as the recording writes them)."""
    return [(int(frame), keys) for frame, keys in (
        line.split(" ", 1) for line in recording.splitlines() if line and not line.startswith("#"))]


def keys_since(before, after):
    """The keys taken in the frames of the recording `after` that the recording `before` has not
    reached, as the recording writes them."""
    last = max((frame for frame, _ in key_lines(before)), default=-1)
    return "".join(keys for frame, keys in key_lines(after) if frame > last)


class KeyboardFixture(PageFixture):
    def key(self, kind, code, key, repeat=False, shift=False):
        """One DevTools key event on the focused canvas: keyDown (with its text for a key that
        types one) or keyUp, of the key at `code` whose name is `key`."""
        event = {"type": kind, "code": code, "key": key, "autoRepeat": repeat,
                 "modifiers": SHIFT if shift else 0}
        if kind == "keyDown" and len(key) == 1:
            event["text"] = key
        self.browser.driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)

    def down(self, code, key, **kwargs):
        self.key("keyDown", code, key, **kwargs)

    def up(self, code, key):
        self.key("keyUp", code, key)

    def tap(self, code, key, **kwargs):
        self.down(code, key, **kwargs)
        self.up(code, key)

    def taken(self, key, recording=None):
        """How often the game has taken `key` in its frames (or by `recording`)."""
        return len(frames_with(recording if recording is not None else self.recording(), key))

    def wait_taken(self, key, count, what):
        self.assertTrue(self.browser.wait_until(lambda: self.taken(key) >= count), what)

    def marked(self):
        """The recording once the game has taken a marker: every key pressed before it has been
        taken by then."""
        marked = self.recording().count("\\r") + 1
        self.tap("Enter", "Enter")
        self.assertTrue(self.browser.wait_until(
            lambda: self.recording().count("\\r") >= marked), "the marker was not taken")
        return self.recording()

    def frames(self):
        return self.browser.driver.execute_script("return ailenGame._web_frames_begun()")

    def a_second_of_the_game(self):
        """Waits for a second of the game's frames: far longer than a held key's repeat."""
        frames = self.frames()
        self.assertTrue(self.browser.wait_until(
            lambda: self.frames() > frames + FRAMES_A_SECOND), "the game stopped")

    def prompt_ended(self, line):
        """Waits until the recording has the first prompt ended with Enter, its line `line`."""
        self.assertTrue(self.browser.wait_until(
            lambda: f"# prompt 0 {line}\\r" in self.recording().splitlines()),
            f"the prompt did not end with {line!r}: {self.recording()}")

    def start_level(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.tap("Enter", "Enter")
        self.prompt_ended("")

    def moves_since(self, before, after):
        """Each move key taken between two recordings, by key."""
        return {key: self.taken(key, after) - self.taken(key, before) for key in MOVES + "s"}

    def assert_stopped_after(self, release, what):
        """`release()` lets go: once a marker is taken after it, a second of the game moves
        nothing more."""
        release()
        stopped = self.marked()
        self.a_second_of_the_game()
        self.assertEqual(self.moves_since(stopped, self.marked()), dict.fromkeys(MOVES + "s", 0),
                         what)


class ArcadeKeyboardTest(KeyboardFixture):
    def test_a_single_key_down_held_moves_the_ship_steadily_until_its_release(self):
        self.start_level()
        # The key's place and name, the modifiers, and the move it holds.
        cases = [
            ("d", "KeyD", "d", False, "d"),
            ("the Down arrow", "ArrowDown", "ArrowDown", False, "x"),
            ("Shift with A", "KeyA", "A", True, "a"),
            # AZERTY types z in W's place.
            ("the key in W's place typing z", "KeyW", "z", False, "w"),
        ]
        for name, code, key, shift, move in cases:
            with self.subTest(name):
                before = self.marked()
                self.down(code, key, shift=shift)
                self.wait_taken(move, self.taken(move, before) + HELD_PRESSES,
                                f"{name} held did not keep moving the ship")
                self.assert_held_steadily(move, before, name)
                self.assert_stopped_after(lambda: self.up(code, key),
                                          f"{name} moved the ship after its release")
                moved = self.moves_since(before, self.recording())
                self.assertEqual({key for key, count in moved.items() if count}, {move}, moved)
                self.assertGreaterEqual(moved[move] * 5, HELD_PRESSES * 5)
                # Nothing else reached the game but the markers: no "A", "z" or arrow's code.
                self.assertEqual(set(keys_since(before, self.recording()).replace("\\r", "")),
                                 {move}, name)

    def test_two_held_keys_move_diagonally_and_fire_while_moving(self):
        self.start_level()
        before = self.marked()
        self.down("KeyW", "w")
        self.down("KeyD", "d")
        for key in "wd":
            self.wait_taken(key, self.taken(key, before) + HELD_PRESSES,
                            f"{key} held with the other did not keep moving the ship")
        self.tap("KeyS", "s")
        self.wait_taken("s", self.taken("s", before) + 1, "s did not fire")
        fired = frames_with(self.recording(), "s")[-1]
        # Both keep moving after the shot, without being pressed again.
        self.assertTrue(self.browser.wait_until(lambda: all(
            len([frame for frame in frames_with(self.recording(), key) if frame > fired]) >= 5
            for key in "wd")), "the held keys stopped at the shot")
        for key in "wd":
            self.assert_held_steadily(key, before, f"{key} held with the other")
        self.assert_stopped_after(lambda: (self.up("KeyW", "w"), self.up("KeyD", "d")),
                                  "the ship moved after both releases")

    def test_a_key_at_a_prompt_types_what_it_types_and_in_play_steers_by_its_place(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        # AZERTY's z in W's place, Shift with D, and a browser's repeat: each typed.
        self.tap("KeyW", "z")
        self.tap("KeyD", "D", shift=True)
        self.down("KeyQ", "a")
        self.down("KeyQ", "a", repeat=True)
        self.up("KeyQ", "a")
        self.tap("Enter", "Enter")
        self.prompt_ended("zDaa")
        # In play: what no control's place holds moves nothing, though it types a control's
        # letter, and the browser's repeats of a key, seen down or not, press nothing: a key that
        # is no control is typed once.
        cases = [
            ("AZERTY's w, in Z's place", lambda: self.tap("KeyZ", "w"), 0),
            ("a repeat of a key never seen down", lambda: self.down("KeyD", "d", repeat=True), 0),
            ("repeats of a key that is no control", lambda: [
                self.down("KeyQ", "q", repeat=repeat) for repeat in (False, True, True)], 1),
        ]
        for name, keys, typed in cases:
            with self.subTest(name):
                before = self.marked()
                keys()
                after = self.marked()
                self.assertEqual(self.moves_since(before, after), dict.fromkeys(MOVES + "s", 0))
                self.assertEqual(self.taken("q", after) - self.taken("q", before), typed)
        self.up("KeyD", "d")
        self.up("KeyQ", "q")

    def test_keys_held_when_the_canvas_loses_the_keyboard_stop(self):
        self.start_level()
        page = self.browser.driver.current_window_handle

        def hide_the_page():
            self.browser.driver.switch_to.new_window("tab")
            self.browser.driver.switch_to.window(page)
            self.assertTrue(self.browser.wait_until(lambda: not self.browser.driver.execute_script(
                "return document.hidden")), "the page stayed hidden")

        cases = [
            ("another element focused",
             lambda: self.browser.driver.execute_script(
                 "document.getElementById('full-screen').focus()")),
            ("the page hidden behind another tab", hide_the_page),
        ]
        for name, lose in cases:
            with self.subTest(name):
                before = self.marked()
                self.down("KeyX", "x")
                self.wait_taken("x", self.taken("x", before) + 3, "x held did not repeat")

                def lose_and_come_back():
                    lose()
                    self.browser.driver.execute_script(
                        "document.getElementById('screen').focus()")

                # The release itself never comes.
                self.assert_stopped_after(lose_and_come_back, f"x kept moving with {name}")
        self.up("KeyX", "x")


class TypedKeyboardTest(KeyboardFixture):
    controls = "typed"

    def test_with_typed_keys_each_press_is_one_key_and_the_browsers_repeats_type_too(self):
        self.start_level()
        before = self.marked()
        self.down("KeyD", "d")
        for _ in range(3):
            self.down("KeyD", "d", repeat=True)
        self.tap("ArrowDown", "ArrowDown")
        self.tap("KeyZ", "w")
        after = self.marked()
        self.a_second_of_the_game()
        self.assertEqual(self.moves_since(before, self.marked()),
                         {"w": 1, "x": 0, "a": 0, "d": 4, "s": 0})
        self.assertEqual(self.moves_since(before, after)["d"], 4)
        self.up("KeyD", "d")


if __name__ == "__main__":
    unittest.main()
