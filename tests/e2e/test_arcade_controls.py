"""--controls arcade in the real window: keys held and released by XTest, as a keyboard does, and
the ship judged from the game's own trace.

Run from tests/ with AILEN=/path/to/ailen python3 -m unittest -v e2e.test_arcade_controls

Each game plays seed 37 at 60 frames a second and is judged within its first three seconds of
play: the beam strikes no sooner than 201 frames after it locks on, so whatever the alien does,
the ship is still there to be judged. Movement is counted in the game's frames, which a busy
machine only makes fewer.
"""

import subprocess
import time

from harness.game_fixture import SEED, SLOW, GameFixture
from harness.pace import TraceRows
from harness.pictures import prompt_shown
from harness.x_server import XServer

PACE = int(SLOW)
STEP = 5
# A held key's presses come about 30 times a second: at 60 frames a second a move every second
# frame, so 0.3 s (18 frames) without one is a stall.
STALL_FRAMES = PACE * 3 // 10
WAIT = 10


class ArcadeFixture(GameFixture):
    """A game on the trace, past its first prompt, with the keyboard given to its window."""

    def play(self, *arguments):
        game = self.start("--fps", SLOW, "--seed", SEED, "--trace", "-", *arguments,
                          stdout=subprocess.PIPE, command_prefix=("stdbuf", "-oL"))
        rows = TraceRows.from_pipe(game.process.stdout)
        self.addCleanup(rows.stop)
        game.wait_for_screen(prompt_shown("Level 1"))
        self.server.focus(game.window)
        self.server.press(game.window, "Return")
        rows.latest(WAIT)
        return game, rows

    def settled(self, rows):
        """The row once every key pressed before now has been taken: a tap of E (no control on
        either layout) and of D follow, and the ship's next step right shows them taken."""
        latest, index = rows.latest(WAIT)
        previous = [latest]

        def stepped_right(row):
            moved = row.player_x > previous[0].player_x
            previous[0] = row
            return moved
        self.server.tap("E", "D")
        row, _ = rows.wait_for(stepped_right, index, WAIT)
        return row

    def held(self, rows, places, seconds, during=None):
        """The rows while `places` are held for `seconds` (`during()` run half-way), from the
        first row after they went down."""
        _, start = rows.latest(WAIT)
        for place in places:
            self.server.key_down(place)
        try:
            time.sleep(seconds / 2)
            if during:
                during()
            time.sleep(seconds / 2)
        finally:
            for place in places:
                self.server.key_up(place)
        end = rows.seen_until(time.monotonic())
        return end[start:]


def longest_stall(rows, moved):
    """The most frames between two rows where `moved(before, after)` holds, from the first."""
    moves = [b.frame for a, b in zip(rows, rows[1:]) if moved(a, b)]
    return max((b - a for a, b in zip(moves, moves[1:])), default=len(rows))


class ArcadeControlsTest(ArcadeFixture):

    def test_a_held_key_keeps_moving_while_another_is_tapped_to_fire(self):
        game, rows = self.play("--controls", "arcade")
        during = self.held(rows, ["D"], 1.2, during=lambda: self.server.tap("S"))
        self.assertGreater(during[-1].player_x - during[0].player_x, 10 * STEP)
        self.assertTrue(any(r.firing == 1 for r in during), "no shot fired")
        fired = next(i for i, r in enumerate(during) if r.firing == 1)
        self.assertGreater(during[-1].player_x, during[fired].player_x + 4 * STEP,
                           "the ship stopped when the shot was fired")
        right = [r for r in during if r.player_x > during[0].player_x]
        self.assertLessEqual(longest_stall(right, lambda a, b: b.player_x > a.player_x),
                             STALL_FRAMES)

    def test_two_keys_held_move_diagonally(self):
        game, rows = self.play("--controls", "arcade")
        during = self.held(rows, ["W", "D"], 0.6)
        self.assertGreaterEqual(during[-1].player_x - during[0].player_x, 30)
        self.assertGreaterEqual(during[0].player_y - during[-1].player_y, 30)

    def test_a_release_stops_the_ship_at_once(self):
        game, rows = self.play("--controls", "arcade")
        during = self.held(rows, ["A"], 0.5)
        self.assertLess(during[-1].player_x, during[0].player_x - 5 * STEP)
        after = self.settled(rows)
        later = rows.seen_until(time.monotonic() + 0.3)[-1]
        self.assertEqual((later.player_x, later.player_y), (after.player_x, after.player_y),
                         "the ship moved on after the release")

    def test_a_key_held_as_the_window_loses_the_keyboard_stops(self):
        game, rows = self.play("--controls", "arcade")
        self.server.key_down("D")
        try:
            rows.seen_until(time.monotonic() + 0.3)
            self.server.focus_nowhere()
            moment = rows.seen_until(time.monotonic() + 0.3)[-1]
            later = rows.seen_until(time.monotonic() + 0.5)[-1]
        finally:
            self.server.key_up("D")
        self.assertGreater(later.frame, moment.frame + PACE // 10)
        self.assertLessEqual(later.player_x, moment.player_x + STEP,
                             "the ship went on after the window lost the keyboard")

    def test_the_arrows_steer_as_the_letters_do(self):
        game, rows = self.play("--controls", "arcade")
        before, index = rows.latest(WAIT)
        self.server.tap("Down", "Down", "Right")
        row, _ = rows.wait_for(lambda r: r.player_x == before.player_x + STEP, index, WAIT)
        self.assertEqual(row.player_y, before.player_y + 2 * STEP)

    def test_without_the_option_keys_are_typed_as_ever(self):
        game, rows = self.play()
        before, index = rows.latest(WAIT)
        # The arrows move nothing, and each tap of D is one step.
        self.server.tap("Down", "Up", "D", "D")
        row, _ = rows.wait_for(lambda r: r.player_x == before.player_x + 2 * STEP, index, WAIT)
        self.assertEqual(row.player_y, before.player_y)


class FrenchLayoutTest(ArcadeFixture):
    """AZERTY, where the key in W's place types z and w sits in Z's place."""

    @classmethod
    def setUpClass(cls):
        cls.server = XServer()
        cls.server.set_layout("fr")

    def test_the_key_in_ws_place_moves_up_in_play(self):
        game, rows = self.play("--controls", "arcade")
        before, _ = rows.latest(WAIT)
        self.server.tap("W", "W")
        row = self.settled(rows)
        self.assertEqual(row.player_y, before.player_y - 2 * STEP)

    def test_the_key_in_ws_place_types_z_at_a_prompt(self):
        game = self.start("--controls", "arcade")
        game.wait_for_screen(prompt_shown("Level 1"))
        self.server.focus(game.window)
        self.server.tap("W", "Q")
        self.assert_shows(game, lambda p: p.text_at(2, 1, "? za"), "'? za'")

    def test_without_the_option_the_key_in_ws_place_moves_nothing(self):
        game, rows = self.play()
        before, _ = rows.latest(WAIT)
        self.server.tap("W", "W")
        # D types d on both layouts: the step right comes after both taps were taken.
        row = self.settled(rows)
        self.assertEqual(row.player_y, before.player_y)
