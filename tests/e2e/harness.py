"""The real game under a real X server: start it, find its windows, press keys, take pictures.

Everything here goes through the tools a player's desktop offers: Xvfb for the screen, xdotool
for key presses and windows, ImageMagick's `import` for screenshots and python3-xlib for the
window manager's close message.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from Xlib import X, display, error, protocol

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CELL_WIDTH, CELL_HEIGHT = 8, 16


def load_font():
    """The 256 glyphs of the game's font, 16 rows each, from the data file tools/extract_font.py
    writes beside the game's table (its format is described there)."""
    with open(os.path.join(REPO, "tests", "data", "font_8x16.bin"), "rb") as data:
        table = data.read()
    assert len(table) == 256 * CELL_HEIGHT, "the font data file is not 256 glyphs of 16 rows"
    return [table[code * CELL_HEIGHT:(code + 1) * CELL_HEIGHT] for code in range(256)]


FONT = load_font()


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

    def press(self, window, *keys):
        """Real key presses, sent to the window (focus follows the pointer without a manager)."""
        self.run("xdotool", "key", "--window", str(window), "--delay", "5", *keys)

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

    def screenshot(self, window):
        # A binary PPM carries its own size, so a window resized meanwhile cannot confuse it.
        ppm = subprocess.run(
            ["timeout", "5", "import", "-window", str(window), "-depth", "8", "ppm:-"],
            env=self.env, capture_output=True, check=True).stdout
        magic, width, height, maximum, pixels = ppm.split(maxsplit=4)
        assert magic == b"P6" and maximum == b"255", "not an 8-bit binary PPM"
        return Picture(int(width), int(height), pixels)

    def stop(self):
        try:
            self.connection.close()
        except error.ConnectionClosedError:  # a test took the server away
            pass
        self.process.terminate()
        self.process.wait(timeout=5)


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])

    def cell_matches(self, row, column, character, origin=(0, 0), ink=(255, 255, 255),
                     paper=(0, 0, 0), scale=1):
        """The cell at (row, column), counted from 1, of a text grid whose top-left corner is at
        `origin` in the picture, shows `character` in the game's font, each font pixel a block
        of `scale` x `scale` picture pixels."""
        glyph = FONT[ord(character)]
        left = origin[0] + scale * CELL_WIDTH * (column - 1)
        top = origin[1] + scale * CELL_HEIGHT * (row - 1)
        for y in range(CELL_HEIGHT * scale):
            for x in range(CELL_WIDTH * scale):
                lit = glyph[y // scale] & (0x80 >> (x // scale))
                if self.pixel(left + x, top + y) != (ink if lit else paper):
                    return False
        return True

    def text_at(self, row, column, text, origin=(0, 0), **colours_and_scale):
        return all(self.cell_matches(row, column + i, c, origin, **colours_and_scale)
                   for i, c in enumerate(text))

    def bounding_box(self, colour):
        """(left, top, right, bottom), exclusive, of the pixels of one colour; None if none.
        The rows are searched as bytes, so that a whole screen takes milliseconds: a picture
        that shows for 2 s is not missed while the last one is still being searched."""
        pattern = bytes(colour)
        row_bytes = self.width * 3
        left = top = right = bottom = None
        for y in range(self.height):
            row = self.rgb[y * row_bytes:(y + 1) * row_bytes]
            first = self._pixel_found(row, pattern, row.find)
            if first is None:
                continue
            last = self._pixel_found(row, pattern, row.rfind)
            top = y if top is None else top
            bottom = y + 1
            left = first if left is None else min(left, first)
            right = last + 1 if right is None else max(right, last + 1)
        return None if top is None else (left, top, right, bottom)

    @staticmethod
    def _pixel_found(row, pattern, find):
        """The x of the first (row.find) or last (row.rfind) pixel of the colour `pattern`; a
        match that straddles two pixels is passed over."""
        at = find(pattern)
        while at >= 0 and at % 3:
            at = row.find(pattern, at + 1) if find == row.find else row.rfind(pattern, 0, at + 2)
        return None if at < 0 else at // 3

    def count(self, colour, left=0, top=0, right=None, bottom=None):
        right = self.width if right is None else right
        bottom = self.height if bottom is None else bottom
        return sum(1 for y in range(top, bottom) for x in range(left, right)
                   if self.pixel(x, y) == colour)


def lit_pixels(text):
    """How many pixels the font lights for `text`."""
    return sum(bin(row).count("1") for character in text for row in FONT[ord(character)])


def read_rgba(png_path):
    """An image's pixels as (width, height, bytes of r, g, b, a), decoded by ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", png_path], capture_output=True,
                          text=True, check=True).stdout.split()
    raw = subprocess.run(["convert", png_path, "-depth", "8", "rgba:-"], capture_output=True,
                         check=True).stdout
    return int(size[0]), int(size[1]), raw


def opaque_pixels(png_path):
    """A picture's opaque pixels as (x, y, (r, g, b)): exactly these show wherever it is drawn
    with nothing drawn over it."""
    width, height, rgba = read_rgba(png_path)
    return [(x, y, tuple(rgba[i:i + 3])) for y in range(height) for x in range(width)
            for i in [(y * width + x) * 4] if rgba[i + 3] == 255]


def png_picture(png_path):
    """A PNG, such as the replay tool's screenshot, as a window shows it: red, green and blue."""
    width, height, rgba = read_rgba(png_path)
    return Picture(width, height, bytes(byte for i, byte in enumerate(rgba) if i % 4 != 3))


def rows_differing(shown, expected, skip_rows=()):
    """The pixel rows where two pictures of one size differ, apart from `skip_rows`."""
    assert (shown.width, shown.height) == (expected.width, expected.height)
    row_bytes = shown.width * 3
    return [y for y in range(shown.height) if y not in skip_rows
            and shown.rgb[y * row_bytes:(y + 1) * row_bytes]
            != expected.rgb[y * row_bytes:(y + 1) * row_bytes]]


def prompt_shown(banner):
    """A test of a picture: `banner` in row 1, and the prompt below it."""
    return lambda picture: picture.text_at(1, 1, banner) and picture.text_at(2, 1, "? ")


class NotesOnFailure(unittest.TestCase):
    """A test case whose failures carry the notes its test made on the way, such as the seed
    each of its games was started with: a failure can then be played again as it happened."""

    def note(self, text):
        self._failure_notes.append(text)

    def run(self, result=None):
        self._failure_notes = []
        if result is None:
            return super().run()
        return super().run(_AnnotatingResult(result, self._failure_notes))


class _AnnotatingResult:
    """Passes everything on to the runner's result, adding the test's notes to each error."""

    def __init__(self, result, notes):
        self._result, self._notes = result, notes

    def __getattr__(self, name):
        return getattr(self._result, name)

    def _annotated(self, err):
        if err is not None and self._notes:
            err[1].add_note("\n".join(self._notes))
        return err

    def addError(self, test, err):
        self._result.addError(test, self._annotated(err))

    def addFailure(self, test, err):
        self._result.addFailure(test, self._annotated(err))

    def addSubTest(self, test, subtest, err):
        self._result.addSubTest(test, subtest, self._annotated(err))


class Game:
    """The real `ailen`, started from a folder other than its own."""

    def __init__(self, server, executable, arguments=(), path=None, stderr=None,
                 stdout=subprocess.DEVNULL, command_prefix=(), timeout=10):
        """`executable` is a path, or a command found on `path` when that is given; `stderr` and
        `stdout` as for subprocess.Popen; `command_prefix` runs the game under another command
        (such as stdbuf); `timeout` bounds the wait for its window."""
        self.server = server
        self.elsewhere = tempfile.mkdtemp(prefix="ailen-cwd-")
        env = server.env if path is None else dict(server.env, PATH=path)
        earlier = server.find_windows("^Untitled$")
        self.process = subprocess.Popen([*command_prefix, executable, *arguments],
                                        cwd=self.elsewhere, env=env, stdout=stdout,
                                        stderr=stderr)
        self.stopped = False
        try:
            self.window = server.wait_for_window("^Untitled$", timeout, besides=earlier)
        except AssertionError:
            self.stop()
            raise

    def wait_for_screen(self, test, timeout=10):
        """Screenshots until `test(picture)` holds; the last picture either way."""
        deadline = time.monotonic() + timeout
        while True:
            picture = self.server.screenshot(self.window)
            if test(picture) or time.monotonic() > deadline:
                return picture
            time.sleep(0.05)

    def exit_status(self, timeout):
        return self.process.wait(timeout=timeout)

    def stop(self, expected_status=0):
        """Ends the game if it still runs; a game that ended by itself must have ended with
        `expected_status` (a sanitizer's report, for one, ends it with another). Once is
        enough."""
        if self.stopped:
            return
        self.stopped = True
        shutil.rmtree(self.elsewhere, ignore_errors=True)
        status = self.process.poll()
        if status is None:
            self.process.kill()
            self.process.wait()
        elif status != expected_status:
            raise AssertionError(f"the game ended by itself with status {status}")


def copy_game_without(executable, missing_file, folder):
    """Copies the game and its images, all but one, into `folder`; returns the copied
    executable."""
    source = os.path.dirname(executable)
    for name in os.listdir(source):
        if name.endswith(".png") and name != missing_file:
            shutil.copy(os.path.join(source, name), folder)
    copied = os.path.join(folder, os.path.basename(executable))
    shutil.copy(executable, copied)
    return copied
