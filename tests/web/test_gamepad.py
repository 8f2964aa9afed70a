"""Gamepads in the page: fake gamepads of the standard mapping stand in for
navigator.getGamepads, connected and disconnected with the browser's events. Their d-pad and left
stick move the ship (with the touch pad's repeat, and nothing inside the stick's dead zone), the
bottom and left face buttons fire, Start is Enter and Select is Pause once a press; a gamepad
gone while held leaves nothing held, two play at once, and each connection is told once.

Judged by the keys the page's recording says the game took and by the ship in the canvas's
pictures; a state of the fake gamepads is known to be seen once the page has looked at them since
(their looks are counted), never after a time.

Run after scripts/web, from tests/: python3 -m unittest -v web.test_gamepad
"""

import time
import unittest

from selenium.webdriver.common.keys import Keys

from harness.page_fixture import PageFixture, frames_with, ship_at
from harness.pictures import prompt_shown

# Run in every new document before the page's own scripts: up to four fake gamepads, all
# released and at rest when connected; `padLooks` counts the page's looks at them, and
# `statusSaid` every message #status has shown.
FAKE_GAMEPADS = """
(() => {
  const pads = [null, null, null, null];
  window.padLooks = 0;
  const seen = (pad) => pad && {
    index: pad.index, id: pad.id, mapping: pad.mapping, connected: pad.connected,
    timestamp: performance.now(), axes: [...pad.axes],
    buttons: pad.buttons.map((down) => ({pressed: down, touched: down, value: +down})),
  };
  Object.defineProperty(Navigator.prototype, "getGamepads", {configurable: true, value() {
    padLooks += 1;
    return pads.map(seen);
  }});
  const tell = (type, pad) => {
    const event = new Event(type);
    event.gamepad = seen(pad);
    dispatchEvent(event);
  };
  window.fakePads = {
    connect(index, mapping = "standard") {
      pads[index] = {index, id: `Fake pad ${index}`, mapping, connected: true,
                     buttons: Array(17).fill(false), axes: [0, 0, 0, 0]};
      tell("gamepadconnected", pads[index]);
    },
    disconnect(index) {
      const pad = pads[index];
      pads[index] = null;
      pad.connected = false;
      tell("gamepaddisconnected", pad);
    },
    // Holds exactly `buttons` down and the left stick at (x, y).
    hold(index, buttons, x, y) {
      pads[index].buttons = pads[index].buttons.map((_, button) => buttons.includes(button));
      pads[index].axes.splice(0, 2, x, y);
    },
  };
  window.statusSaid = [];
  document.addEventListener("DOMContentLoaded", () => {
    new MutationObserver((changes) => {
      for (const change of changes) {
        for (const node of change.addedNodes) statusSaid.push(node.textContent);
      }
    }).observe(document.getElementById("status"), {childList: true});
  });
})();
"""

# The standard mapping's buttons.
BOTTOM, LEFT_FACE, SELECT, START, UP, DOWN, LEFT, RIGHT = 0, 2, 8, 9, 12, 13, 14, 15
# The held keys repeat after half a second: this many looks at 60 a second at most take longer.
LOOKS_PAST_THE_REPEAT_DELAY = 40
# The game's frames in a second at its default pace.
FRAMES_A_SECOND = 200


class GamepadFixture(PageFixture):
    new_document_script = FAKE_GAMEPADS

    def pads(self, call, *arguments):
        self.browser.driver.execute_script(f"fakePads.{call}(...arguments)", *arguments)

    def looks(self):
        return self.browser.driver.execute_script("return padLooks")

    def seen(self, looks=1):
        """Waits until the page has looked at the gamepads `looks` times since now."""
        since = self.looks()
        self.assertTrue(self.browser.wait_until(lambda: self.looks() >= since + looks),
                        "the page stopped looking at the gamepads")

    def hold(self, pad, *buttons, stick=(0, 0)):
        """Holds exactly `buttons` of gamepad `pad` and leans its stick; hold(pad) lets go."""
        self.pads("hold", pad, buttons, *stick)

    def tap(self, pad, button):
        self.hold(pad, button)
        self.seen()
        self.hold(pad)
        self.seen()

    def taken(self, key, recording=None):
        """How often the game has taken `key` in its frames."""
        return len(frames_with(recording or self.recording(), key))

    def wait_taken(self, key, count, what):
        self.assertTrue(self.browser.wait_until(lambda: self.taken(key) >= count), what)

    def said(self):
        return self.browser.driver.execute_script("return statusSaid")

    def start_with_pad(self, pad):
        """Connects `pad` and starts the level with its Start button."""
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.pads("connect", pad)
        self.tap(pad, START)
        self.wait_for(ship_at(200, 200), "Start did not start the level")

    def frames(self):
        return self.browser.driver.execute_script("return ailenGame._web_frames_begun()")

    def marked(self):
        """The recording once the game has taken a marker, the keyboard's Enter (which moves
        nothing in play): every key pressed before it has been taken by then."""
        marked = self.recording().count("\\r") + 1
        self.press(Keys.ENTER)
        self.assertTrue(self.browser.wait_until(
            lambda: self.recording().count("\\r") >= marked), "the marker was not taken")
        recording = self.recording()
        self.assertEqual(recording.count("\\r"), marked, "an Enter besides the marker")
        return recording

    def ship_where_the_keys_put_it(self):
        """The ship where the keys the game took put it, brought back to its start by the
        keyboard: however long a busy machine held a key, it may have left the picture."""
        recording = self.marked()
        right = self.taken("d", recording) - self.taken("a", recording)
        down = self.taken("x", recording) - self.taken("w", recording)
        back = ("a" * right if right > 0 else "d" * -right) + \
            ("w" * down if down > 0 else "x" * -down)
        # Five at a time, each five taken before the next: the game's key ring holds 15.
        for at in range(0, len(back), 5):
            keys = back[at:at + 5]
            wanted = {key: self.taken(key) + keys.count(key) for key in set(keys)}
            self.press(*keys)
            self.assertTrue(self.browser.wait_until(lambda: all(
                self.taken(key) >= count for key, count in wanted.items())),
                "the game did not take the keyboard's keys")
        self.wait_for(ship_at(200, 200), f"the ship is not {right} right and {down} down "
                      "of its start as the keys taken put it")


class GamepadTest(GamepadFixture):
    def test_start_is_enter_the_d_pad_and_the_stick_move_and_two_face_buttons_fire(self):
        self.start_with_pad(0)
        # Each held until the game takes its keys, then let go: its keys, each as often.
        cases = [
            ("d-pad right", [RIGHT], (0, 0), "d"),
            ("d-pad down", [DOWN], (0, 0), "x"),
            ("d-pad left", [LEFT], (0, 0), "a"),
            ("d-pad up", [UP], (0, 0), "w"),
            ("d-pad up and right", [UP, RIGHT], (0, 0), "wd"),
            ("stick right", [], (1, 0), "d"),
            ("stick down and left", [], (-0.7, 0.7), "xa"),
            ("stick up, a little right", [], (0.2, -0.9), "w"),
            ("the d-pad over the stick", [LEFT], (1, 0), "a"),
            ("bottom face button", [BOTTOM], (0, 0), "s"),
            ("left face button", [LEFT_FACE], (0, 0), "s"),
            ("both face buttons, as one", [BOTTOM, LEFT_FACE], (0, 0), "s"),
        ]
        for name, buttons, stick, keys in cases:
            with self.subTest(name):
                before = self.recording()
                self.hold(0, *buttons, stick=stick)
                self.assertTrue(self.browser.wait_until(lambda: all(
                    self.taken(key) > self.taken(key, before) for key in keys)),
                    f"{name} gave no {keys}")
                self.hold(0)
                self.seen()
                self.assert_only_keys_taken_since(before, keys)
        self.ship_where_the_keys_put_it()

    def assert_only_keys_taken_since(self, before, keys):
        """The keys the game took since the recording `before`: `keys` each as often, and no
        other."""
        after = self.marked()
        taken = {key: self.taken(key, after) - self.taken(key, before) for key in "wxads"}
        self.assertEqual({key for key, count in taken.items() if count}, set(keys), taken)
        self.assertLessEqual(len({taken[key] for key in keys}), 1, taken)

    def test_the_stick_moves_nothing_inside_its_dead_zone(self):
        self.start_with_pad(0)
        cases = [
            ("a fifth right", (0.2, 0), ""),
            ("a little less than a quarter up", (0, -0.24), ""),
            ("diagonally, a little less than a quarter", (0.17, 0.17), ""),
            ("past it, to the right", (0.3, 0), "d"),
            ("past it, down and right", (0.2, 0.2), "xd"),
        ]
        for name, (x, y), keys in cases:
            with self.subTest(name):
                before = self.recording()
                self.hold(0, stick=(x, y))
                self.seen()
                self.hold(0)
                self.seen()
                self.assert_only_keys_taken_since(before, keys)

    def test_start_and_select_act_once_a_press_and_select_pauses(self):
        self.start_with_pad(0)
        # Start held long past the repeat's delay: one Enter.
        before = self.recording().count("\\r")
        self.hold(0, START)
        self.seen(LOOKS_PAST_THE_REPEAT_DELAY)
        self.hold(0)
        self.tap(0, BOTTOM)  # a marker: the game takes what came before it first
        self.wait_taken("s", 1, "the bottom face button did not fire")
        self.assertEqual(self.recording().count("\\r"), before + 1, "Start gave no one Enter")

        # Select held as long: the game pauses, and stays paused after it is let go.
        self.hold(0, SELECT)
        self.seen(LOOKS_PAST_THE_REPEAT_DELAY)
        self.assert_paused()
        self.hold(0)
        self.seen()
        self.assert_paused()
        # Start ends the pause, and is swallowed.
        ended = self.recording().count("\\r")
        self.tap(0, START)
        held = self.frames()
        self.assertTrue(self.browser.wait_until(lambda: self.frames() > held + FRAMES_A_SECOND),
                        "the pause held on")
        self.assertEqual(self.recording().count("\\r"), ended, "the Start that ended the pause "
                         "counted")

    def assert_paused(self):
        """The game's frames stand still (a pause begins at the next frame)."""
        held = []

        def still():
            held[:] = [self.frames()]
            time.sleep(0.3)
            return self.frames() == held[0]

        self.assertTrue(self.browser.wait_until(still), "the game is not paused")

    def test_a_gamepad_gone_while_a_direction_is_held_leaves_nothing_held(self):
        self.start_with_pad(0)
        self.hold(0, RIGHT)
        self.wait_taken("d", 3, "the d-pad did not repeat")
        self.pads("disconnect", 0)
        # The keyboard's fire as a marker: every d pressed before it has been taken.
        self.press("s")
        self.wait_taken("s", 1, "the keyboard's s was not taken")
        gone = self.taken("d")
        looks = self.looks()
        frames = self.frames()
        # A second of the game, long past the repeat's delay and many of its intervals.
        self.assertTrue(self.browser.wait_until(
            lambda: self.frames() > frames + FRAMES_A_SECOND), "the game stopped")
        self.press("s")
        self.wait_taken("s", 2, "the keyboard's second s was not taken")
        self.assertEqual(self.taken("d"), gone, "the d-pad kept moving the ship")
        # No gamepad is left: the page stops looking (but for a look already asked for).
        self.assertLessEqual(self.looks(), looks + 1)
        self.ship_where_the_keys_put_it()

    def test_two_gamepads_play_at_once(self):
        self.start_with_pad(1)
        self.pads("connect", 0)
        self.hold(0, DOWN)
        self.wait_taken("x", 3, "the first gamepad's d-pad did not repeat")
        # Start held on the second while the first holds its d-pad: one Enter, though the page
        # looks at the first between each look at the second.
        entered = self.recording().count("\\r")
        self.hold(1, START)
        self.seen(LOOKS_PAST_THE_REPEAT_DELAY)
        self.hold(1)
        self.tap(1, LEFT_FACE)
        self.wait_taken("s", 1, "the second gamepad did not fire")
        self.assertEqual(self.recording().count("\\r"), entered + 1)
        # The second gamepad's presses and its going leave the first one's repeat on.
        self.pads("disconnect", 1)
        repeated = self.taken("x")
        self.wait_taken("x", repeated + 2, "the first gamepad stopped repeating")
        self.hold(0)
        self.seen()
        self.ship_where_the_keys_put_it()

    def test_each_connection_is_told_once_and_a_gamepad_of_unknown_layout_plays_nothing(self):
        self.start_with_pad(0)
        before = self.recording()
        self.pads("connect", 3, "")
        self.hold(3, BOTTOM, START, RIGHT, stick=(1, 1))
        self.seen(LOOKS_PAST_THE_REPEAT_DELAY)
        self.assert_only_keys_taken_since(before, "")
        self.assertEqual([message for message in self.said() if "gamepad" in message], [
            "A gamepad is connected (Fake pad 0): the d-pad or the left stick moves, the bottom "
            "or left button fires, Start is Enter and Select is Pause.",
            "A gamepad is connected (Fake pad 3), but this browser does not know its buttons, so "
            "it plays nothing."])


if __name__ == "__main__":
    unittest.main()
