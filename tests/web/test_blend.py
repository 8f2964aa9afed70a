"""The browser build's blend, WebAssembly SIMD128, in headless Chromium: every source alpha with
every pair of channel values and every screen alpha gives the plain formula's bits, as the unit
test checks each native path.

Run after scripts/web and `cmake --build build/web-build --target blend-check-web` with:
cd tests && /usr/bin/python3 -m unittest -v web.test_blend
"""

import os
import unittest

from harness import REPO
from harness.browser import Browser, StaticServer

CHECK_BUILD = os.environ.get("AILEN_WEB_CHECK",
                             os.path.join(REPO, "build", "web-build", "tests", "web"))

RUN_CHECK = """
const done = arguments[arguments.length - 1];
createBlendCheck().then((check) => done(check.UTF8ToString(check._blend_check())),
                        (error) => done(`the module did not start: ${error}`));
"""


class BrowserBlendTest(unittest.TestCase):
    def setUp(self):
        self.server = StaticServer(CHECK_BUILD)
        self.addCleanup(self.server.stop)
        self.browser = Browser()
        self.addCleanup(self.browser.stop)

    def test_every_input_gives_the_plain_formulas_bits(self):
        self.browser.driver.get(self.server.url + "blend_check.html")
        # 2^24 pixels: seconds in a browser, more on a busy machine.
        self.browser.driver.set_script_timeout(300)
        self.assertEqual(self.browser.driver.execute_async_script(RUN_CHECK), "0 wrong")


if __name__ == "__main__":
    unittest.main()
