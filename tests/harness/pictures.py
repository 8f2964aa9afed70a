"""The game's pictures judged pixel by pixel: its font, a picture's pixels and the text in it, the
pixels of a PNG file, and tests of a picture such as the banner and prompt.

ImageMagick decodes the PNG files; the font is the data file tools/extract_font.py writes.
"""

import os
import subprocess

from . import REPO

CELL_WIDTH, CELL_HEIGHT = 8, 16


def load_font():
    """The 256 glyphs of the game's font, 16 rows each, from the data file tools/extract_font.py
    writes beside the game's table (its format is described there)."""
    with open(os.path.join(REPO, "tests", "data", "font_8x16.bin"), "rb") as data:
        table = data.read()
    assert len(table) == 256 * CELL_HEIGHT, "the font data file is not 256 glyphs of 16 rows"
    return [table[code * CELL_HEIGHT:(code + 1) * CELL_HEIGHT] for code in range(256)]


FONT = load_font()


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


def argb_of(png_path):
    """An image's size and its pixels as 0xAARRGGBB numbers, row by row, as a window's icon
    holds them."""
    width, height, rgba = read_rgba(png_path)
    return (width, height), [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]
                             for i in range(0, len(rgba), 4)]


def window_icons(cardinals):
    """An X window's _NET_WM_ICON, its numbers as a list, as {(width, height): [0xAARRGGBB...]}."""
    icons, at = {}, 0
    while at + 2 <= len(cardinals):
        width, height = cardinals[at], cardinals[at + 1]
        icons[(width, height)] = cardinals[at + 2:at + 2 + width * height]
        at += 2 + width * height
    return icons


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


def prompt_shown(banner, scale=1):
    """A test of a picture: `banner` in row 1, and the prompt below it, each font pixel `scale`
    x `scale` of the picture's."""
    return lambda picture: (picture.text_at(1, 1, banner, scale=scale) and
                            picture.text_at(2, 1, "? ", scale=scale))
