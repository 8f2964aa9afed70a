"""The Windows game under Wine in a private Xvfb, driven as the Linux window tests drive theirs.

One X server and one Wine server (kept running, so that each program starts in well under a
second) serve a whole test module: Wine's desktop process stays bound to the display it first
met, so the display must outlive every program of the prefix. The prefix is the project's own
(scripts/wine), made on first use.

Wine runs without a window manager and with its own window frames (scripts/wine sets that up):
the game's window is then an X window titled "Untitled" that holds the frame, and the picture
sits in a child X window of exactly the window's client size. Keys and screenshots go to the
child; the title and the close message go to the frame.
"""

import os
import subprocess
import time

from . import REPO
from .game import Game
from .wine_prefix import serve, stop_serving
from .x_server import XServer

WINE = os.path.join(REPO, "scripts", "wine")
WINDOWS = os.environ.get("AILEN_WINDOWS", os.path.join(REPO, "build", "windows"))
GAME = os.path.join(WINDOWS, "ailen.exe")
REPLAY = os.path.join(WINDOWS, "ailen-replay.exe")
WINEPREFIX = os.environ.get("WINEPREFIX", os.path.join(REPO, "build", "wine"))
# Wine adds its own start and its own process to everything the game does: a busy machine may take
# several times longer than with the Linux game, so waits are bounded generously.
WINE_TIMEOUT = 60
# Wine's frames draw the active window's caption in this colour, the others' in grey.
ACTIVE_CAPTION = (50, 150, 250)


def windows_path(path):
    """How a Windows program under Wine names a path of this machine: through drive Z:, which
    Wine maps to the root folder."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WineSession:
    """An X server and a Wine server for a module's tests."""

    def __init__(self):
        self.server = XServer()
        self.env = dict(self.server.env, WINEPREFIX=WINEPREFIX)
        os.makedirs(WINEPREFIX, exist_ok=True)
        # A Wine server left running would hold on to another display. scripts/wine makes the
        # prefix on first use.
        stop_serving(self.env)
        serve(self.env, WINE)

    def wine(self, program, *arguments, timeout=60, display=True, **how):
        """Runs a program under Wine to its end; with display=False it finds no X display, so a
        program that gets as far as opening a window fails there rather than waiting in it."""
        env = self.env if display else {k: v for k, v in self.env.items() if k != "DISPLAY"}
        return subprocess.run([WINE, program, *arguments], env=env, capture_output=True,
                              timeout=timeout, **how)

    def press(self, window, *keys):
        """Real key presses, as from the keyboard, with the pointer over `window`. Wine takes
        them from wherever they come to the active window. Not sent to the window itself: a key
        that closes it would leave xdotool failing on the window gone, between a key's press and
        its release, and the key held down (and repeating) for every later test."""
        self.server.run("xdotool", "mousemove", "--window", str(window), "10", "10")
        self.server.run("xdotool", "key", "--delay", "5", *keys)

    def wait_until_active(self, frame, timeout=WINE_TIMEOUT):
        """Waits until the window with Wine's frame `frame` is the active one, which takes the
        keys: Wine hands every key to the active window, whichever X window it was sent to, and
        a window just shown, or left when its dialog or a game beside it closed, may not be."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            caption = self.server.screenshot(frame, deadline)
            if caption.count(ACTIVE_CAPTION, 0, 0, caption.width, 20) > 20:
                return
            time.sleep(0.05)
        raise AssertionError(f"the window {frame} did not become the active one")

    def stop(self):
        stop_serving(self.env)
        self.server.stop()


class WineGame(Game):
    """ailen.exe under Wine, started from a folder other than its own. `window` is the picture's
    X window, `frame` the window's."""

    def __init__(self, session, arguments=(), executable=GAME, **how):
        session.server.env = session.env
        super().__init__(session.server, executable, arguments, command_prefix=(WINE,),
                         timeout=WINE_TIMEOUT, **how)
        self.frame = self.window
        self.window = self.picture_window()
        # A click makes the game's window the active one, as a player's first click would.
        self.server.click(self.window, 10, 10)
        session.wait_until_active(self.frame)

    def picture_window(self, timeout=WINE_TIMEOUT):
        frame = self.server.connection.create_resource_object("window", self.frame)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            children = frame.query_tree().children
            if children:
                return children[0].id
            time.sleep(0.05)
        raise AssertionError("the game's window has no picture window inside its frame")
