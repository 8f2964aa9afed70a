"""A private X server for the game's window: Xvfb for the screen, xdotool for key presses and
windows, ImageMagick's `import` for screenshots and python3-xlib for the window manager's close
message, as a player's desktop offers them.
"""

import os
import subprocess
import time

from Xlib import X, display, error, protocol
from Xlib.ext import xtest

from .pictures import Picture

# How long a screenshot's first try may take; each further try may take twice as long as the one
# before. A busy machine can stall `import` for seconds, and a stalled try is tried again.
FIRST_TRY_SECONDS = 5
# How long a screenshot is tried for when its caller names no deadline of its own.
SCREENSHOT_SECONDS = 30


def take_screenshot(env, window, deadline=None):
    """The picture of X window `window` on the display of `env`, by ImageMagick's `import`. A try
    that takes too long is tried again until `deadline` (time.monotonic()'s; SCREENSHOT_SECONDS
    from now unless given) has passed: then the test fails. A try that fails at once (the window
    has gone) is no slowness, and fails the test at once."""
    if deadline is None:
        deadline = time.monotonic() + SCREENSHOT_SECONDS
    limit = FIRST_TRY_SECONDS
    while True:
        try:
            # A binary PPM carries its own size, so a window resized meanwhile cannot confuse it.
            ppm = subprocess.run(["import", "-window", str(window), "-depth", "8", "ppm:-"],
                                 env=env, capture_output=True, check=True, timeout=limit).stdout
            break
        except subprocess.TimeoutExpired:
            if time.monotonic() >= deadline:
                raise AssertionError(f"no screenshot of window {window} came in time") from None
            limit *= 2
    magic, width, height, maximum, pixels = ppm.split(maxsplit=4)
    assert magic == b"P6" and maximum == b"255", "not an 8-bit binary PPM"
    return Picture(int(width), int(height), pixels)


# The key codes of an X server with evdev's numbering (Xorg, Xvfb), whatever its layout: the keys in
# the places of W, X, A, D, S, E and Q on a US keyboard, and the arrows.
KEY_CODES = {"W": 25, "X": 53, "A": 38, "D": 40, "S": 39, "E": 26, "Q": 24,
             "Up": 111, "Down": 116, "Left": 113, "Right": 114}


class XServer:
    """A private Xvfb display, with no window manager."""

    def __init__(self, width=1280, height=1024):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.name = ":" + pipe.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.connection = display.Display(self.name)

    def run(self, *command, timeout=10):
        return subprocess.run(command, env=self.env, capture_output=True, text=True,
                              timeout=timeout).stdout

    def find_windows(self, title_pattern):
        return [int(w) for w in self.run("xdotool", "search", "--name", title_pattern).split()]

    def viewable(self, window):
        target = self.connection.create_resource_object("window", window)
        try:
            return target.get_attributes().map_state == X.IsViewable
        except Exception:  # gone again: a dialog just answered
            return False

    def wait_for_window(self, title_pattern, timeout=10, besides=()):
        """The first window with a matching title, not one of `besides`, once it is on the
        screen."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            windows = [w for w in self.find_windows(title_pattern)
                       if w not in besides and self.viewable(w)]
            if windows:
                return windows[0]
            time.sleep(0.05)
        raise AssertionError(f"no window titled {title_pattern!r} within {timeout} s")

    def window_title(self, window):
        return self.run("xdotool", "getwindowname", str(window)).strip()

    def window_size(self, window):
        geometry = self.connection.create_resource_object("window", window).get_geometry()
        return geometry.width, geometry.height

    def window_class(self, window):
        """WM_CLASS: (instance, class)."""
        return self.connection.create_resource_object("window", window).get_wm_class()

    def cardinals(self, window, name):
        """A property of 32-bit numbers (CARDINAL) as a list; None if the window has none."""
        target = self.connection.create_resource_object("window", window)
        atom = self.connection.intern_atom(name, only_if_exists=True)
        found = target.get_full_property(atom, X.AnyPropertyType) if atom else None
        return None if found is None else list(found.value)

    def press(self, window, *keys):
        """Real key presses, sent to the window (focus follows the pointer without a manager)."""
        self.run("xdotool", "key", "--window", str(window), "--delay", "5", *keys)

    def focus(self, window):
        """Gives `window` the keyboard, for key events by XTest, which go where the focus is."""
        self.connection.create_resource_object("window", window).set_input_focus(
            X.RevertToParent, X.CurrentTime)
        self.connection.sync()

    def focus_nowhere(self):
        """Takes the keyboard from every window, as switching to another program does."""
        self.connection.set_input_focus(X.NONE, X.RevertToNone, X.CurrentTime)
        self.connection.sync()

    def key_down(self, place):
        """A real key going down, by XTest, at a place of KEY_CODES."""
        xtest.fake_input(self.connection, X.KeyPress, KEY_CODES[place])
        self.connection.sync()

    def key_up(self, place):
        xtest.fake_input(self.connection, X.KeyRelease, KEY_CODES[place])
        self.connection.sync()

    def tap(self, *places):
        for place in places:
            self.key_down(place)
            time.sleep(0.01)
            self.key_up(place)
            time.sleep(0.01)

    def set_layout(self, layout):
        """The keyboard's layout, as a player's desktop sets it (setxkbmap)."""
        subprocess.run(["setxkbmap", "-display", self.name, layout], env=self.env, check=True,
                       timeout=10)

    def type_text(self, window, text):
        self.run("xdotool", "type", "--window", str(window), "--delay", "5", text)

    def click(self, window, x, y):
        self.run("xdotool", "mousemove", "--window", str(window), str(x), str(y),
                 "click", "1")

    def close_window(self, window):
        """What a window manager sends for the close button or Alt+F4: WM_DELETE_WINDOW."""
        target = self.connection.create_resource_object("window", window)
        protocols = self.connection.intern_atom("WM_PROTOCOLS")
        delete = self.connection.intern_atom("WM_DELETE_WINDOW")
        message = protocol.event.ClientMessage(
            window=target, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        target.send_event(message, event_mask=X.NoEventMask)
        self.connection.flush()

    def screenshot(self, window, deadline=None):
        """The window's picture; `deadline` as for take_screenshot."""
        return take_screenshot(self.env, window, deadline)

    def stop(self):
        try:
            self.connection.close()
        except error.ConnectionClosedError:  # a test took the server away
            pass
        self.process.terminate()
        self.process.wait(timeout=5)
