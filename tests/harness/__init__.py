"""What the Python tests share: the real game driven under an X server, its pictures judged pixel
by pixel, the web page in a browser, the Windows programs under Wine and the installed trees.

The test folders beside this one (e2e, install, windows, web, firefox) are packages that import it; run
them from tests/, for example `python3 -m unittest -v e2e.test_game`, so that no test changes
Python's path and no test module imports another.

    pictures          the game's font, a picture's pixels and text, PNG files, picture tests
    x_server          a private Xvfb display: windows, key presses, clicks, screenshots
    game              the real ailen started in an X server from a folder other than its own
    pace              how fast a game plays, judged from its own trace against the test's times
    notes_on_failure  test cases whose failures carry notes, such as a game's seed
    game_fixture      the Linux game's window tests: their seed and pace, usage line, ship,
                      heads-up line and pace notice, and GameFixture
    browser           headless Chromium through Selenium, and a plain static file server
    firefox           Firefox ESR in a private Xvfb, its keys and the game's picture in it
    page_fixture      the web page's tests: the ship in the canvas, and PageFixture
    recording_fixture recordings in the page: ailen-replay, the goldens, downloads, files,
                      links and a watch's end, and RecordingFixture
    app_fixture       the page as an app: served from a subfolder of a site of its own whose
                      server can be stopped, its caches and offline worker looked at
    refused_start     the refused starts' cases, which the Linux and the Windows programs meet
    wine_game         the Windows game under Wine in a private Xvfb
    wine_prefix       a Wine prefix of a test's own
    shell_link        a reader of Windows shortcuts (.lnk)
    installed         what the install tests share: version, validators, the game started
"""

import importlib.util
import os

# The repository's root folder.
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def _tool(name):
    """tools/<name>.py as a module, loaded from its file: Python's path stays as it is."""
    found = importlib.util.spec_from_file_location(name, os.path.join(REPO, "tools", name + ".py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


# What the web build runs to list its files for the offline worker (LIST, write_list).
page_offline = _tool("page_offline")
# The include check of the map of the code (faults_in, layers).
check_includes = _tool("check_includes")
# What the web build runs to make the game's font the page's (font, characters, read_table).
web_font = _tool("web_font")
