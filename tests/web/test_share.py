"""Share in the page: where the browser has navigator.share, a Share button hands the system's share
sheet (here a fake, put in place before the page's scripts) the link that Copy link gives, whose
watch test_recordings plays to its end; a cancelled share is no error and shows nothing, another
failure offers the link in its field; before the recording begins it says so as Copy link does;
without navigator.share there is no button. (test_touch checks that a phone shows the button.)

Run after scripts/web and a native build with ailen-replay, from tests/:
AILEN_REPLAY=../build/optimised/app/ailen-replay python3 -m unittest -v web.test_share
"""

import os
import unittest

from harness.page_fixture import PageFixture, recording_in_link
from harness.recording_fixture import GOLDEN, HOLD_THE_SECOND, RecordingFixture

# Run in every new document before the page's own scripts: a share sheet that keeps what it is
# given in `shared` (with whether the player's click still counted, as a real sheet requires),
# and shares, or says no with the DOMException named by `shareAnswer`.
FAKE_SHARE = """
window.shared = [];
window.shareAnswer = null;
Object.defineProperty(Navigator.prototype, "share", {configurable: true, value(data) {
  shared.push({url: data.url, title: data.title, activated: navigator.userActivation.isActive});
  return shareAnswer ? Promise.reject(new DOMException("The sheet said no.", shareAnswer)) :
    Promise.resolve();
}});
"""


class ShareFixture(RecordingFixture):
    new_document_script = FAKE_SHARE

    def shared(self):
        return self.browser.driver.execute_script("return shared")

    def share(self):
        """Clicks Share and waits until the sheet has been handed what it shares; what it was
        handed. The page has dealt with the sheet's answer by then: the fake answers at once."""
        count = len(self.shared())
        self.browser.element("share").click()
        self.assertTrue(self.browser.wait_until(lambda: len(self.shared()) > count),
                        "nothing was shared")
        return self.shared()[-1]


class ShareTest(ShareFixture):
    def test_share_hands_the_sheet_the_link_copy_link_gives_carrying_the_game_whole(self):
        self.browser.allow_clipboard(self.server.url)
        recording = os.path.join(GOLDEN, "closed_in_play.recording")
        self.watch_file(recording)
        link = self.copy_link()

        self.assertEqual(self.share(), {"url": link, "title": "ailen", "activated": True})
        # Share is the player's next action: what Copy link said is over.
        self.assertEqual(self.browser.element("status").text, "")
        with open(recording, "rb") as file:
            self.assertEqual(recording_in_link(link), file.read())

    def test_a_cancelled_share_shows_nothing_and_a_failed_one_offers_the_link(self):
        download = self.browser.element("download")
        self.assertTrue(self.browser.wait_until(
            lambda: download.is_enabled() and self.recording()), "no recording began")
        status = self.browser.element("status")
        field = self.browser.element("link")
        # The sheet's answer, then what the page says and whether it shows the link's field.
        cases = [
            ("AbortError", "", False),
            ("NotAllowedError", "The link could not be shared: copy it from the field below.",
             True),
            ("DataError", "The link could not be shared: copy it from the field below.", True),
        ]
        for answer, said, field_shown in cases:
            with self.subTest(answer):
                self.browser.driver.execute_script(
                    "window.shareAnswer = arguments[0]; arguments[1].textContent = '';"
                    "arguments[2].hidden = true;", answer, status, field)
                shared = self.share()
                self.assertEqual((status.text, field.is_displayed()), (said, field_shown))
                if field_shown:
                    self.assertEqual(field.get_attribute("value"), shared["url"])


class NotYetRecordedShareTest(ShareFixture):
    new_document_script = FAKE_SHARE + HOLD_THE_SECOND

    def test_share_is_enabled_with_copy_link_and_says_so_before_the_recording_begins(self):
        copy_link = self.browser.element("copy-link")
        share = self.browser.element("share")
        self.assertTrue(self.browser.wait_until(copy_link.is_enabled), "the game did not start")
        self.assertTrue(share.is_displayed() and share.is_enabled())
        status = self.browser.element("status")
        share.click()
        self.assertTrue(self.browser.wait_until(
            lambda: status.text == "Nothing is recorded yet."), status.text)
        self.assertEqual(self.shared(), [])
        self.browser.driver.execute_script("window.secondHeld = false")
        self.assertTrue(self.browser.wait_until(self.recording), "no recording began")
        self.assertTrue(recording_in_link(self.share()["url"]).startswith(
            b"# ailen recording 1\n"))


class WithoutShareTest(PageFixture):
    new_document_script = "delete Navigator.prototype.share;"

    def test_without_a_share_sheet_there_is_no_share_button(self):
        copy_link = self.browser.element("copy-link")
        self.assertTrue(self.browser.wait_until(copy_link.is_enabled), "the game did not start")
        self.assertFalse(self.browser.element("share").is_displayed())
        self.assertTrue(copy_link.is_displayed())


if __name__ == "__main__":
    unittest.main()
