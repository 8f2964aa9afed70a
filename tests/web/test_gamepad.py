"""Gamepads in the page: fake gamepads of the standard mapping stand in for
navigator.getGamepads, connected and disconnected with the browser's events. Their d-pad and left
stick move the ship (pressed at once and then about 30 times a second, as the game holds keys, and
nothing inside the stick's dead zone), the bottom and left face buttons fire, Start is Enter and
Select is Pause once a press; a gamepad gone while held (disconnected, or missing from getGamepads
without a word) and a page hidden leave nothing held, two play at once, each holding its own keys,
each connection is told once, and what a gamepad connected before the first game says
outlives that game's start; Start at the end plays again.

Judged by the keys the page's recording says the game took and by the ship in the canvas's
pictures; a state of the fake gamepads is known to be seen once the page has looked at them since
(their looks are counted, and timed by the page's clock), never after a time of the test's.

Run after scripts/web, from tests/: python3 -m unittest -v web.test_gamepad
"""

import unittest

from selenium.webdriver.common.keys import Keys

from harness.page_fixture import ALIEN_AWAY, HELD_REPEAT_MS, PageFixture, frames_with, ship_at
from harness.pictures import prompt_shown

# Run in every new document before the page's own scripts: up to four fake gamepads, all
# released and at rest when connected; `padLooks` counts the page's looks at them, `lastLook`
# is the page's time of the last, `heldAt` that of the last hold, and `statusSaid` every message
# #status has shown.
FAKE_GAMEPADS = """
(() => {
  const pads = [null, null, null, null];
  window.padLooks = 0;
  window.lastLook = window.heldAt = 0;
  const seen = (pad) => pad && {
    index: pad.index, id: pad.id, mapping: pad.mapping, connected: pad.connected,
    timestamp: performance.now(), axes: [...pad.axes],
    buttons: pad.buttons.map((down) => ({pressed: down, touched: down, value: +down})),
  };
  Object.defineProperty(Navigator.prototype, "getGamepads", {configurable: true, value() {
    padLooks += 1;
    lastLook = performance.now();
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
    // Gone from getGamepads without a disconnection told, as a browser may leave it.
    vanish(index) {
      pads[index] = null;
    },
    // Holds exactly `buttons` down and the left stick at (x, y).
    hold(index, buttons, x, y) {
      pads[index].buttons = pads[index].buttons.map((_, button) => buttons.includes(button));
      pads[index].axes.splice(0, 2, x, y);
      heldAt = performance.now();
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
# The game's frames in a second at its default pace.
FRAMES_A_SECOND = 200


class GamepadFixture(PageFixture):
    new_document_script = FAKE_GAMEPADS
    seed = ALIEN_AWAY
    # The keyboard's keys bring the ship back, each as often as typed.
    controls = "typed"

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

    def seen_held_for_repeats(self):
        """Waits until the page has looked at the gamepads, as last held, for ten of a held
        control's repeats, by the page's clock: however fast or slow its animation frames come, a
        key that repeated would have repeated by then."""
        self.assertTrue(self.browser.wait_until(lambda: self.browser.driver.execute_script(
            "return lastLook - heldAt") > 10 * HELD_REPEAT_MS),
            "the page stopped looking at the gamepads")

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

    def test_a_held_direction_presses_at_once_then_about_30_times_a_second_until_let_go(self):
        self.start_with_pad(0)
        cases = [("the d-pad", [DOWN], (0, 0), "x"), ("the stick", [], (-1, 0), "a"),
                 ("fire", [BOTTOM], (0, 0), "s")]
        for name, buttons, stick, key in cases:
            with self.subTest(name):
                before = self.marked()
                self.hold(0, *buttons, stick=stick)
                self.wait_taken(key, self.taken(key, before) + 12, f"{name} did not repeat")
                self.assert_held_steadily(key, before, name)
                self.hold(0)
                self.seen()
                let_go = self.marked()
                frames = self.frames()
                self.assertTrue(self.browser.wait_until(
                    lambda: self.frames() > frames + FRAMES_A_SECOND), "the game stopped")
                self.assertEqual(self.taken(key, self.marked()), self.taken(key, let_go),
                                 f"{name} went on after it was let go")
        self.ship_where_the_keys_put_it()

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

    def test_select_acts_once_a_press_and_pauses_and_start_ends_the_pause(self):
        # (Start held long is one Enter: test_two_gamepads_play_at_once.)
        self.start_with_pad(0)
        # Select held for many repeats: the game pauses, and stays paused after it is let go.
        self.hold(0, SELECT)
        self.seen_held_for_repeats()
        self.assert_paused("the game is not paused")
        self.hold(0)
        self.seen()
        self.assert_paused("a second Pause ended the pause")
        # Start ends the pause, and is swallowed.
        ended = self.recording().count("\\r")
        self.tap(0, START)
        held = self.frames()
        self.assertTrue(self.browser.wait_until(lambda: self.frames() > held + FRAMES_A_SECOND),
                        "the pause held on")
        self.assertEqual(self.recording().count("\\r"), ended, "the Start that ended the pause "
                         "counted")

    def test_a_gamepad_gone_while_a_direction_is_held_leaves_nothing_held(self):
        # How it goes: disconnected, as the browser tells it, or missing from getGamepads
        # without a word; whether the page then stops looking, no gamepad being left.
        cases = [("disconnected", "disconnect", True), ("missing unannounced", "vanish", False)]
        for pad, (name, going, stops_looking) in enumerate(cases):
            with self.subTest(name):
                if pad == 0:
                    self.start_with_pad(pad)
                else:
                    self.pads("connect", pad)
                self.hold(pad, RIGHT)
                repeated = self.taken("d") + 3
                self.wait_taken("d", repeated, "the d-pad did not repeat")
                self.pads(going, pad)
                # The keyboard's fire as a marker: every d pressed before it has been taken.
                fired = self.taken("s")
                self.press("s")
                self.wait_taken("s", fired + 1, "the keyboard's s was not taken")
                gone = self.taken("d")
                looks = self.looks()
                frames = self.frames()
                # A second of the game, some thirty of a held control's repeats.
                self.assertTrue(self.browser.wait_until(
                    lambda: self.frames() > frames + FRAMES_A_SECOND), "the game stopped")
                self.press("s")
                self.wait_taken("s", fired + 2, "the keyboard's second s was not taken")
                self.assertEqual(self.taken("d"), gone, "the d-pad kept moving the ship")
                if stops_looking:
                    # (But for a look already asked for.)
                    self.assertLessEqual(self.looks(), looks + 1)
                self.ship_where_the_keys_put_it()

    def test_a_hidden_page_leaves_nothing_held_and_presses_anew_when_shown(self):
        self.start_with_pad(0)
        # Every hold and release the page hands the game, whether the page was hidden then, and
        # the game's frames when the page was hidden and shown.
        self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            window.holdsGiven = [];
            window.framesAt = {};
            import("./game.js").then(({Game}) => {
              for (const [name, call] of [["down", "controlDown"], ["up", "controlUp"]]) {
                const given = Game.prototype[call];
                Game.prototype[call] = function (holder, keys) {
                  holdsGiven.push([name, keys.join(""), document.hidden]);
                  return given.call(this, holder, keys);
                };
              }
              document.addEventListener("visibilitychange", () => {
                framesAt[document.visibilityState] = ailenGame._web_frames_begun();
              });
              done();
            });""")
        given = lambda: self.browser.driver.execute_script("return holdsGiven")
        self.hold(0, RIGHT)
        self.wait_taken("d", 3, "the d-pad did not repeat")
        page = self.browser.driver.current_window_handle
        # Another tab in front hides the page for two seconds of its clock, many repeats long; a
        # repeat left on would fire in them, however the browser slows a hidden page's timers.
        self.browser.driver.switch_to.new_window("tab")
        self.browser.driver.execute_script(
            "const done = arguments[arguments.length - 1]; setTimeout(done, 2000);")
        self.browser.driver.switch_to.window(page)
        self.assertTrue(self.browser.wait_until(lambda: not self.browser.driver.execute_script(
            "return document.hidden")), "the page stayed hidden")
        self.assertIn(["up", "d", True], given(), "the page did not let go while hidden")
        let_go = given().index(["up", "d", True])
        self.assertEqual([hold for hold in given() if hold[0] == "down" and hold[2]], [],
                         "keys were held while the page was hidden")
        # Still held when the page shows again: pressed anew.
        self.assertTrue(self.browser.wait_until(lambda: len(given()) > let_go + 1),
                        "the held d-pad was not pressed anew")
        self.assertEqual(given()[let_go + 1:], [["down", "d", False]])
        frames_at = self.browser.driver.execute_script("return framesAt")
        # The recording counts frames from 0. A frame under way at either moment (it may hand the
        # page its thread before its polls) may take the press waiting at the hiding or the new
        # one at the showing, and the frame after the hiding the one waiting: none in between.
        hidden = range(frames_at["hidden"] + 1, frames_at["visible"] - 1)
        self.assertEqual([frame for frame in frames_with(self.recording(), "d") if frame in hidden],
                         [], "the game took the d-pad's repeats while the page was hidden")
        self.hold(0)
        self.seen()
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
        self.seen_held_for_repeats()
        self.hold(1)
        self.tap(1, LEFT_FACE)
        self.wait_taken("s", 1, "the second gamepad did not fire")
        self.assertEqual(self.recording().count("\\r"), entered + 1)
        # The second gamepad holding the same direction and letting go, and its going, leave the
        # first one's repeat on.
        self.hold(1, DOWN)
        self.seen()
        self.hold(1)
        self.seen()
        repeated = self.taken("x")
        self.wait_taken("x", repeated + 3, "the first gamepad stopped repeating when the second "
                        "let go of the same direction")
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
        self.seen_held_for_repeats()
        self.assert_only_keys_taken_since(before, "")
        self.assertEqual([message for message in self.said() if "gamepad" in message], [
            "A gamepad is connected (Fake pad 0): the d-pad or the left stick moves, the bottom "
            "or left button fires, Start is Enter and Select is Pause.",
            "A gamepad is connected (Fake pad 3), but this browser does not know its buttons, so "
            "it plays nothing."])


    def test_start_at_the_end_plays_again(self):
        self.start_with_pad(0)
        self.press_with(Keys.CONTROL, Keys.PAUSE)
        ended = self.browser.element("ended")
        self.assertTrue(self.browser.wait_until(ended.is_displayed), "the game did not end")
        self.browser.driver.execute_script("window.earlierGame = window.ailenGame")
        self.tap(0, START)
        self.assertTrue(self.browser.wait_until(lambda: not ended.is_displayed()),
                        "Start did not play again")
        self.assertTrue(self.browser.wait_until(lambda: self.browser.driver.execute_script(
            "return window.ailenGame !== window.earlierGame")), "no new game")
        self.wait_for(prompt_shown("Level 1"), "the new game shows no banner")


class GamepadBeforeTheGameTest(GamepadFixture):
    # A gamepad connected as the page loads, long before its first game starts.
    new_document_script = FAKE_GAMEPADS + \
        "document.addEventListener('DOMContentLoaded', () => fakePads.connect(0));"

    def test_the_gamepads_message_outlives_the_first_games_start(self):
        self.wait_for(prompt_shown("Level 1"), "no banner and prompt")
        self.assertTrue(self.browser.element("status").text.startswith(
            "A gamepad is connected (Fake pad 0)"), self.browser.element("status").text)
        self.tap(0, START)
        self.wait_for(ship_at(200, 200), "Start did not start the level")


if __name__ == "__main__":
    unittest.main()
