"""Recordings in the page: a game played in the page replays to the same end and picture in the
desktop's ailen-replay and from its link in a fresh browser; the desktop's recordings play in the
page to the desktop replay's pictures; damaged links and files are refused with a message.

Run after scripts/web and a native build with ailen-replay (scripts/test builds it in
build/optimised) with:
cd tests && AILEN_REPLAY=../build/optimised/app/ailen-replay /usr/bin/python3 -m unittest -v web.test_recordings
"""

import base64
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import REPO
from harness.browser import Browser
from harness.page_fixture import PageFixture, link_to, ship_at
from harness.pictures import png_picture, rows_differing

REPLAY = os.environ.get("AILEN_REPLAY",
                        os.path.join(REPO, "build", "optimised", "app", "ailen-replay"))
ENDED_LINE = "The recording has ended. Press Enter to close."
# The line's text row, below the game's 24.
ENDED_LINE_ROWS = range(24 * 16, 25 * 16)
# A whole game to its game-over screen takes up to a few hundred thousand frames: seconds
# unpaced, minutes on a busy machine.
GAME_OVER_TIMEOUT = 900


def replay(*arguments):
    return subprocess.run([REPLAY, *arguments], capture_output=True, text=True, timeout=900)


def press(browser, *keys):
    ActionChains(browser.driver).send_keys_to_element(browser.canvas, *keys).perform()


def press_with(browser, modifier, key):
    ActionChains(browser.driver).key_down(modifier, browser.canvas).send_keys(key).key_up(
        modifier).perform()


class RecordingFixture(PageFixture):
    def setUp(self):
        super().setUp()
        self.folder = tempfile.mkdtemp(prefix="ailen-web-recordings-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.browser.save_downloads_in(self.folder)

    def path(self, name):
        return os.path.join(self.folder, name)

    def download(self, button_id):
        """Clicks a Download recording button; the file saved, once it is whole."""
        before = set(os.listdir(self.folder))
        self.browser.element(button_id).click()
        saved = []

        def saved_whole():
            saved[:] = [name for name in set(os.listdir(self.folder)) - before
                        if name.endswith(".txt")]
            return bool(saved)

        self.assertTrue(self.browser.wait_until(saved_whole), "nothing was downloaded")
        return self.path(saved[0])

    def page_recording(self, browser=None):
        return (browser or self.browser).driver.execute_script(
            "return ailenGame.UTF8ToString(ailenGame._web_recording())")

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


class SharedGameTest(RecordingFixture):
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
            lambda: self.page_recording().splitlines()[-1].startswith("# end game_over "),
            timeout=GAME_OVER_TIMEOUT, interval=0.5), "the game did not end")
        self.wait_for(lambda p: p.text_at(1, 1, "Game over"), "no game-over screen")
        self.press(Keys.ENTER)
        self.assertTrue(self.browser.wait_until(self.browser.element("ended").is_displayed))
        page_picture = self.browser.canvas_picture()
        whole_game = self.download("download-at-end")

        with open(in_mid_game) as early, open(whole_game) as late:
            early_lines, late_lines = early.read().splitlines(), late.read().splitlines()
        # The copy in mid-game took nothing away from the recording, which went on after it.
        self.assertEqual(late_lines[:len(early_lines) - 1], early_lines[:-1])
        self.assertTrue(late_lines[-1].startswith("# end game_over "), late_lines[-1])

        played = replay("--recording", whole_game, "--screenshot", self.path("replay.png"))
        self.assertEqual((played.returncode, played.stdout), (0, "# end game_over\n"),
                         played.stderr)
        desktop_picture = png_picture(self.path("replay.png"))
        self.assertEqual(rows_differing(page_picture, desktop_picture), [])

        self.browser.element("copy-link").click()
        field = self.browser.element("link")
        self.assertTrue(self.browser.wait_until(field.is_displayed), "no link shown")
        link = field.get_attribute("value")
        self.assertTrue(link.startswith(self.server.url + "#watch="), link)
        self.assertEqual(self.browser.driver.execute_script(
            "const field = arguments[0];"
            "return [field.selectionStart, field.selectionEnd, document.activeElement === field];",
            field), [0, len(link), True], "the link is not selected")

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
        held = []

        def still():
            held[:] = [frames()]
            time.sleep(0.3)
            return frames() == held[0]

        self.assertTrue(watcher.wait_until(still), "Pause did not hold the watched game")
        press(watcher, "d")  # ends the pause, steers nothing
        self.assertTrue(watcher.wait_until(lambda: frames() > held[0]), "the pause held on")
        for _ in range(4):
            press_with(watcher, Keys.CONTROL, Keys.F12)
        watched_picture = self.wait_for_watch_end(watcher)
        self.assertEqual(rows_differing(watched_picture, desktop_picture, ENDED_LINE_ROWS), [])
        self.assertEqual(watcher.console_errors(), [])
        # The fragment never reached the server.
        self.assertEqual([line for line in self.server.requested if "watch" in line], [])


class DesktopRecordingTest(RecordingFixture):
    def test_desktop_recordings_play_in_the_page_to_the_desktop_replays_last_picture(self):
        made = replay("--seed", "9", "--keys", os.path.join(REPO, "tests", "replay", "win.keys"),
                      "--frames", "40", "--record", self.path("frame_40.txt"))
        self.assertEqual(made.returncode, 0, made.stderr)
        # Recordings that end where no prompt shows a typed character: there the watched game
        # stops with its cursor drawn or not, as the clock has it, and the replay types on.
        cases = [
            ("a game over, recorded by the desktop game",
             os.path.join(REPO, "tests", "replay", "game_over.recording")),
            ("a game cut at frame 40 by ailen-replay", self.path("frame_40.txt")),
        ]
        # Each file is opened in the page while what the one before left is still on it.
        for name, recording in cases:
            with self.subTest(name):
                played = replay("--recording", recording, "--screenshot", self.path("replay.png"))
                self.assertEqual(played.returncode, 0, played.stderr)
                self.browser.driver.execute_script("window.earlierGame = window.ailenGame")
                self.open_file(recording)
                self.assertTrue(self.browser.wait_until(lambda: self.browser.driver.execute_script(
                    "return window.ailenGame !== window.earlierGame")),
                    "the page did not start watching")
                for _ in range(4):
                    self.browser.element("faster").click()
                pace = self.browser.element("pace")
                self.assertTrue(self.browser.wait_until(lambda: pace.text == "unpaced"), pace.text)
                picture = self.wait_for_watch_end(self.browser)
                self.assertEqual(rows_differing(picture, png_picture(self.path("replay.png")),
                                                ENDED_LINE_ROWS), [])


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
