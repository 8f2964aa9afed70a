"""Recordings in the page: a game played in the page replays to the same end and picture in the
desktop's ailen-replay and from its link in a fresh browser; the desktop's recordings play in the
page to the desktop replay's pictures; a ten-minute game and a link just under the limit play to
their end; a watch closed before its last picture ends on the picture its player saw; Copy link
reaches the clipboard; Download and Copy link say when nothing is recorded yet; full screen while
watching behaves as while playing; damaged links and files are refused with a message.

Run after scripts/web and a native build with ailen-replay (scripts/test builds it in
build/optimised) with:
cd tests && AILEN_REPLAY=../build/optimised/app/ailen-replay /usr/bin/python3 -m unittest -v web.test_recordings
"""

import base64
import os
import random
import shutil
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from harness import REPO
from harness.browser import Browser
from harness.page_fixture import link_to, ship_at
from harness.pictures import png_picture, rows_differing
from harness.recording_fixture import (
    ENDED_LINE_ROWS, GAME_OVER_TIMEOUT, GOLDEN, HOLD_THE_SECOND, RecordingFixture, figures_told,
    last_traced, replay)


def press(browser, *keys):
    ActionChains(browser.driver).send_keys_to_element(browser.canvas, *keys).perform()


def press_with(browser, modifier, key):
    ActionChains(browser.driver).key_down(modifier, browser.canvas).send_keys(key).key_up(
        modifier).perform()


class SharedGameTest(RecordingFixture):
    controls = "typed"

    def test_a_game_played_in_the_page_ends_alike_on_the_desktop_and_from_its_link(self):
        self.start_level()
        # Keys that bring the ship back to (200, 200), in the beam's way: the game ends in game
        # over, whatever the seed.
        for keys, place in (("xxxxx", (200, 225)), ("ddd", (215, 225)), ("saaa", (200, 225)),
                            ("wwwww", (200, 200))):
            self.press(*keys)
            self.wait_for(ship_at(*place), f"the ship did not reach {place}")

        # In mid-game the recording is whole: the desktop replays it to its end.
        in_mid_game = self.download("download")
        played = replay("--recording", in_mid_game)
        self.assertEqual((played.returncode, played.stdout), (0, "# end closed\n"), played.stderr)

        for _ in range(4):
            self.press_with(Keys.CONTROL, Keys.F12)
        pace = self.browser.element("pace")
        self.assertTrue(self.browser.wait_until(lambda: pace.text == "unpaced"), pace.text)
        self.assertTrue(self.browser.wait_until(
            lambda: self.recording().splitlines()[-1].startswith("# end game_over "),
            timeout=GAME_OVER_TIMEOUT, interval=0.5), "the game did not end")
        self.wait_for(lambda p: p.text_at(1, 1, "Game over"), "no game-over screen")
        self.press(Keys.ENTER)
        self.assertTrue(self.browser.wait_until(self.browser.element("ended").is_displayed))
        end_line = self.browser.element("ended-text").text
        page_picture = self.browser.canvas_picture()
        whole_game = self.download("download-at-end")

        with open(in_mid_game) as early, open(whole_game) as late:
            early_lines, late_lines = early.read().splitlines(), late.read().splitlines()
        # The copy in mid-game took nothing away from the recording, which went on after it.
        self.assertEqual(late_lines[:len(early_lines) - 1], early_lines[:-1])
        self.assertTrue(late_lines[-1].startswith("# end game_over "), late_lines[-1])

        # The trace ends as the replay's standard output would without it.
        played = replay("--recording", whole_game, "--screenshot", self.path("replay.png"),
                        "--trace", self.path("replay.trace"))
        self.assertEqual(played.returncode, 0, played.stderr)
        with open(self.path("replay.trace")) as trace:
            self.assertEqual(trace.read().splitlines()[-1], "# end game_over")
        desktop_picture = png_picture(self.path("replay.png"))
        self.assertEqual(rows_differing(page_picture, desktop_picture), [])
        # The end screen's line tells the level, hits and health of the game's last frame.
        self.assertEqual(figures_told(end_line), last_traced(self.path("replay.trace")),
                         end_line)

        self.browser.element("copy-link-at-end").click()
        field = self.browser.element("link")
        self.assertTrue(self.browser.wait_until(field.is_displayed), "no link shown")
        link = field.get_attribute("value")
        self.assertTrue(link.startswith(self.page_address() + "#watch="), link)
        # Selected for copying, and the keys still Play again's.
        self.assertEqual(self.browser.driver.execute_script(
            "const field = arguments[0];"
            "return [field.selectionStart, field.selectionEnd, document.activeElement.id];",
            field), [0, len(link), "play-again"], "the link is not selected")

        watcher = Browser()
        self.addCleanup(watcher.stop)
        watcher.open(link)
        status = watcher.element("status")
        self.assertTrue(watcher.wait_until(lambda: status.text.startswith("Watching")),
                        status.text)
        frames = lambda: watcher.driver.execute_script("return ailenGame._web_frames_begun()")
        self.assertTrue(watcher.wait_until(lambda: frames() > 0), "the watched game did not start")
        press(watcher, *"wwwwwwddddd")  # steers nothing
        press(watcher, Keys.PAUSE)
        self.assert_paused("Pause did not hold the watched game", watcher)
        held = frames()
        press(watcher, "d")  # ends the pause, steers nothing
        self.assertTrue(watcher.wait_until(lambda: frames() > held), "the pause held on")
        for _ in range(4):
            press_with(watcher, Keys.CONTROL, Keys.F12)
        watched_picture = self.wait_for_watch_end(watcher)
        self.assertEqual(rows_differing(watched_picture, desktop_picture, ENDED_LINE_ROWS), [])
        self.assertEqual(watcher.console_errors(), [])
        # The fragment never reached the server.
        self.assertEqual([line for line in self.server.requested if "watch" in line], [])


class DesktopRecordingTest(RecordingFixture):
    def test_desktop_recordings_play_in_the_page_to_the_desktop_replays_last_picture(self):
        made = replay("--seed", "9", "--keys", os.path.join(GOLDEN, "win.keys"),
                      "--frames", "40", "--record", self.path("frame_40.txt"))
        self.assertEqual(made.returncode, 0, made.stderr)
        # Recordings that end where no prompt shows a typed character: there the watched game
        # stops with its cursor drawn or not, as the clock has it, and the replay types on.
        cases = [
            ("a game over, recorded by the desktop game",
             os.path.join(GOLDEN, "game_over.recording")),
            ("a game cut at frame 40 by ailen-replay", self.path("frame_40.txt")),
        ]
        # Each file is opened in the page while what the one before left is still on it.
        for name, recording in cases:
            with self.subTest(name):
                played = replay("--recording", recording, "--screenshot", self.path("replay.png"))
                self.assertEqual(played.returncode, 0, played.stderr)
                self.watch_file(recording)
                self.go_unpaced()
                picture = self.wait_for_watch_end(self.browser)
                self.assertEqual(rows_differing(picture, png_picture(self.path("replay.png")),
                                                ENDED_LINE_ROWS), [])


def wandering_key_script(path, last_frame):
    """A key script up to `last_frame`, the same on every run: one to three of the moving and
    firing keys about every 60 frames, a ship that wanders and fires as a player's might (from
    the default seed it is never hit this long)."""
    rng = random.Random(18)
    frame = 1
    with open(path, "w") as script:
        while frame < last_frame:
            frame += rng.randint(1, 120)
            keys = "".join(rng.choice("wxads") for _ in range(rng.randint(1, 3)))
            script.write(f"{frame} {keys}\n")


class LongLinkTest(RecordingFixture):
    def record(self, keys, frames, name):
        """ailen-replay's recording of the key script's first `frames` frames, and the picture
        the run ends on."""
        recording, screenshot = self.path(f"{name}.txt"), self.path(f"{name}.png")
        made = replay("--keys", keys, "--frames", str(frames), "--record", recording,
                      "--screenshot", screenshot)
        self.assertEqual(made.returncode, 0, made.stderr)
        with open(recording, "rb") as file:
            return file.read(), png_picture(screenshot)

    def test_a_ten_minute_game_and_a_link_just_under_the_limit_play_to_their_end(self):
        limit = self.page_export("recordings.js", "LINK_LIMIT")
        keys = self.path("wandering.keys")
        wandering_key_script(keys, 500000)
        # Ten minutes at the page's pace of 200 frames a second.
        ten_minutes = self.record(keys, 120000, "ten_minutes")
        self.assertIn(b"\n# end closed frames 120000 ", ten_minutes[0])
        # A link grows with the frames recorded, nearly in proportion: a few tries find a game
        # whose link falls within 200 characters of the limit.
        address = len(self.server.url + "#watch=")
        frames, near_the_limit = 120000, ten_minutes
        for _ in range(4):
            length = len(link_to(self.server, near_the_limit[0]))
            if limit - 200 < length <= limit:
                break
            frames = frames * (limit - 100 - address) // (length - address)
            near_the_limit = self.record(keys, frames, "near_the_limit")
        self.assertTrue(limit - 200 < length <= limit, f"{length} characters")
        for name, (recording, replayed) in (("a ten-minute game", ten_minutes),
                                            (f"a link of {length} characters", near_the_limit)):
            with self.subTest(name):
                self.watch_link(link_to(self.server, recording))
                self.go_unpaced()
                picture = self.wait_for_watch_end(self.browser)
                self.assertEqual(rows_differing(picture, replayed, ENDED_LINE_ROWS), [])


class WatchEndTest(RecordingFixture):
    def test_a_watch_closed_before_its_last_picture_ends_on_the_picture_its_player_saw(self):
        # Closed in frame 500 before that frame's picture reached the window: shown 499.
        with open(os.path.join(GOLDEN, "closed_in_play.recording"), "rb") as file:
            self.watch_link(link_to(self.server, file.read()))
        picture = self.wait_for_watch_end(self.browser)
        below_the_game = range(ENDED_LINE_ROWS.start, picture.height)
        seen = png_picture(os.path.join(GOLDEN, "game_over_frame_499.png"))
        drawn_last = png_picture(os.path.join(GOLDEN, "game_over_frame_500.png"))
        self.assertEqual(rows_differing(picture, seen, below_the_game), [])
        self.assertNotEqual(rows_differing(picture, drawn_last, below_the_game), [],
                            "frame 500's picture cannot be told from frame 499's")


class ClipboardTest(RecordingFixture):
    def test_copy_link_puts_the_pages_link_on_the_clipboard_and_it_watches_the_same_game(self):
        self.browser.allow_clipboard(self.server.url)
        recording = os.path.join(GOLDEN, "game_over.recording")
        self.watch_file(recording)
        link = self.copy_link()
        self.assertEqual(self.browser.clipboard_text(), link)
        self.assertTrue(link.startswith(self.server.url + "#watch="), link)
        self.assert_link_plays_as_replayed(link, recording)


class NotYetRecordedTest(RecordingFixture):
    new_document_script = HOLD_THE_SECOND

    def test_download_and_copy_link_before_the_recording_begins_say_so(self):
        download = self.browser.element("download")
        self.assertTrue(self.browser.wait_until(lambda: download.is_enabled()),
                        "the game did not start")
        status = self.browser.element("status")
        for button in ("download", "copy-link"):
            with self.subTest(button):
                self.browser.driver.execute_script("arguments[0].textContent = ''", status)
                self.browser.element(button).click()
                self.assertTrue(self.browser.wait_until(
                    lambda: status.text == "Nothing is recorded yet."), status.text)
        self.assertFalse(self.browser.element("link").is_displayed())
        # The clock goes on: the game begins its recording, and Download saves it.
        self.browser.driver.execute_script("window.secondHeld = false")
        self.assertTrue(self.browser.wait_until(self.recording), "no recording began")
        with open(self.download("download")) as saved:
            self.assertEqual(saved.readline(), "# ailen recording 1\n")


class FullScreenWhileWatchingTest(RecordingFixture):
    def placed(self):
        """Whether the page is in full screen, the picture's place on the page, and the page's
        size."""
        return self.browser.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return [!!document.fullscreenElement, r.left, r.top, r.width, r.height, innerWidth,"
            " innerHeight];", self.browser.canvas)

    def screen_modes(self, steps):
        """The picture's place after each step: full screen after all but the last. A step into
        or out of full screen is over once the page has handled the browser's change (the
        test's listener, added after the page's, has counted it); the others place the picture
        at once."""
        driver = self.browser.driver
        driver.execute_script(
            "if (!('fullScreenChanges' in window)) { window.fullScreenChanges = 0;"
            " document.addEventListener('fullscreenchange', () => fullScreenChanges++); }")
        changes = lambda: driver.execute_script("return fullScreenChanges")
        places = []
        for count, step in enumerate(steps, 1):
            in_full_screen = count < len(steps)
            expected = changes() + (self.placed()[0] != in_full_screen)
            step()
            self.assertTrue(self.browser.wait_until(
                lambda: changes() == expected and self.placed()[0] == in_full_screen),
                f"step {count}: {self.placed()}")
            places.append(self.placed())
        return places

    def test_full_screen_while_watching_behaves_as_while_playing(self):
        alt_enter = lambda: self.press_with(Keys.ALT, Keys.ENTER)
        # In full screen the picture covers the button; the browser's Escape leaves it.
        button = lambda: self.browser.element("full-screen").click()
        escape = lambda: self.browser.driver.execute_script("document.exitFullscreen()")
        cases = [
            ("Alt+Enter, through the four full screens and back", [alt_enter] * 5),
            ("the full-screen button, and Escape", [button, escape]),
        ]
        for name, steps in cases:
            with self.subTest(name):
                self.browser.open(self.server.url)
                self.wait_for(lambda p: p.text_at(1, 1, "Level 1"), "no banner")
                in_the_page = self.placed()
                playing = self.screen_modes(steps)
                # First one to one in the middle of the screen, and at last back in the page.
                width, height = playing[0][5:]
                self.assertEqual(playing[0], [True, (width - 499) // 2, (height - 415) // 2, 499,
                                              415, width, height])
                self.assertEqual(playing[-1], in_the_page)
                self.watch_file(os.path.join(GOLDEN, "game_over.recording"))
                self.assertEqual(self.screen_modes(steps), playing)


# Each row: what the player opens, and what the page says. Links are opened in a fresh page;
# files in a page where nothing plays.
NOT_A_RECORDING = 'not a recording: it does not start with "# ailen recording"'


class DamagedRecordingTest(RecordingFixture):
    def assert_refused(self, message):
        status = self.browser.element("status")
        self.assertTrue(self.browser.wait_until(lambda: status.text == message),
                        f"said {status.text!r}")
        self.assertTrue(self.browser.element("ended").is_displayed())
        self.assertEqual(self.browser.element("ended-text").text, "Nothing is playing.")
        self.assertTrue(self.browser.driver.execute_script("return !window.ailenGame"))
        self.assertEqual(self.browser.canvas_picture().count((0, 0, 0)), 499 * 415)

    def test_damaged_links_are_refused_with_a_message_and_no_game(self):
        whole = b"# ailen recording 1\n# seed 9\n# prompt 0 \\r\n# end closed frames 0 errors 0 " \
                b"levels 1 shown 0\n"
        good = link_to(self.server, whole)
        largest = self.page_export("recordings.js", "RECORDING_LIMIT")
        header = b"# ailen recording 1\n"
        cases = [
            ("not base64url", self.server.url + "#watch=ab$d",
             "This link cannot be played: it is not base64url text, so the link is damaged."),
            ("base64url of an impossible length", self.server.url + "#watch=abcde",
             "This link cannot be played: it is not base64url text, so the link is damaged."),
            ("not deflate", self.server.url + "#watch=" +
             base64.urlsafe_b64encode(whole).rstrip(b"=").decode(),
             "This link cannot be played: its data does not decompress, so the link is damaged "
             "or cut short."),
            ("cut short", good[:-8],
             "This link cannot be played: its data does not decompress, so the link is damaged "
             "or cut short."),
            ("inflates past the largest recording", link_to(self.server, b"\n" * (largest + 1)),
             "This link cannot be played: its recording is too large."),
            # The largest recording itself reaches the game's reader, which says what is wrong.
            ("inflates to the largest recording",
             link_to(self.server, header + b"\n" * (largest - len(header))),
             'This link cannot be played: line 2: expected the seed, "# seed" and a decimal '
             "number."),
            ("not a recording", link_to(self.server, b"hello\n"),
             f"This link cannot be played: {NOT_A_RECORDING}."),
            ("a recording without its end", link_to(self.server, whole[:whole.index(b"# end")]),
             "This link cannot be played: the recording is cut short: it has no end line."),
            ("longer than a link may be", self.server.url + "#watch=" + "A" * 40000,
             f"This link cannot be played: it is {len(self.server.url) + 40007} characters long, "
             "longer than the 32768 a link to a game may be."),
        ]
        for name, link, message in cases:
            with self.subTest(name):
                # A new document: a link that differs only in its fragment would not load anew.
                self.browser.driver.get("about:blank")
                self.browser.open(link)
                self.assert_refused(message)
        # The same page plays the good link.
        self.browser.driver.get("about:blank")
        self.browser.open(good)
        self.assertTrue(self.browser.wait_until(
            lambda: self.browser.element("status").text.startswith("Watching")))

    def test_damaged_files_are_refused_with_a_message_and_no_game(self):
        def write(name, data):
            with open(self.path(name), "wb") as file:
                file.write(data)
            return self.path(name)

        cases = [
            (write("empty.txt", b""), "the recording is empty"),
            (write("notes.txt", b"shopping: milk\n"), NOT_A_RECORDING),
            (write("cut.txt", b"# ailen recording 1\n# seed 9\n3 s"),
             "the recording is cut short: its last line is unfinished"),
            (write("newer.txt", b"# ailen recording 2\n# seed 9\n"),
             "the recording is of version 2, newer than this program reads (1)"),
            (shutil.copy(os.path.join(REPO, "assets", "shot.png"), self.folder), NOT_A_RECORDING),
        ]
        huge = write("huge.txt", b"# ailen recording 1\n" + b"1 x\n" * (1024 * 1024 + 1))
        self.browser.driver.get("about:blank")
        self.browser.open(self.server.url + "#watch=!")  # nothing plays
        self.assert_refused(
            "This link cannot be played: it is not base64url text, so the link is damaged.")
        for path, problem in cases:
            with self.subTest(os.path.basename(path)):
                self.open_file(path)
                self.assert_refused(f"{os.path.basename(path)} cannot be played: {problem}.")
        with self.subTest("larger than a recording may be"):
            self.open_file(huge)
            self.assert_refused("huge.txt cannot be played: it is larger than 4 MB, too large for "
                                "a recording.")


class DamagedFileInGameTest(RecordingFixture):
    controls = "typed"

    def test_a_damaged_file_leaves_the_game_playing(self):
        self.start_level()
        self.browser.driver.execute_script("window.playing = window.ailenGame")
        with open(self.path("cut.txt"), "w") as cut:
            cut.write("# ailen recording 1\n# seed 9\n")
        self.open_file(self.path("cut.txt"))
        status = self.browser.element("status")
        self.assertTrue(self.browser.wait_until(lambda: status.text.startswith("cut.txt")),
                        status.text)
        self.assertTrue(self.browser.driver.execute_script(
            "return window.ailenGame === window.playing"))
        self.assertFalse(self.browser.element("ended").is_displayed())
        self.press("x")
        self.wait_for(ship_at(200, 205), "the game no longer takes keys")


if __name__ == "__main__":
    unittest.main()
