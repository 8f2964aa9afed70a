"""tools/web_font.py makes the game's font a TrueType font: read back (its character map, its
glyphs' outlines filled pixel by pixel), every character is the glyph of the platform's table;
the same table gives the same bytes, and a damaged table is refused. (How browsers draw it is
tested in the page: web.test_design.)"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

from harness import REPO, web_font

TOOL = os.path.join(REPO, "tools", "web_font.py")


def tables_of(font):
    count = struct.unpack(">H", font[4:6])[0]
    records = [struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i]) for i in range(count)]
    return {tag.decode(): font[offset:offset + length] for tag, _, offset, length in records}


def character_map(cmap):
    """{code point: glyph id} of the format 4 subtable of platform 3, encoding 1."""
    count = struct.unpack(">H", cmap[2:4])[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        if (platform, encoding) == (3, 1):
            break
    sub = cmap[offset:]
    segments = struct.unpack(">H", sub[6:8])[0] // 2
    field = lambda at: struct.unpack(f">{segments}H", sub[at:at + 2 * segments])
    ends, starts = field(14), field(16 + 2 * segments)
    deltas, ranges = field(16 + 4 * segments), field(16 + 6 * segments)
    assert set(ranges) == {0}, "the tool writes no glyph index arrays"
    return {code: (code + delta) % 0x10000 for start, end, delta in zip(starts, ends, deltas)
            for code in range(start, end + 1) if code != 0xFFFF}


def filled(glyf, at, end):
    """The 16 rows (one byte each, leftmost pixel in the top bit) that a glyph's rectangles
    fill, its units turned back into pixels."""
    rows = [0] * web_font.CELL_HEIGHT
    if at == end:
        return rows
    contours = struct.unpack(">h", glyf[at:at + 2])[0]
    ends = struct.unpack(f">{contours}H", glyf[at + 10:at + 10 + 2 * contours])
    points = ends[-1] + 1
    flags_at = at + 10 + 2 * contours + 2
    assert glyf[flags_at:flags_at + points] == bytes([1] * points)
    deltas = struct.unpack(f">{2 * points}h", glyf[flags_at + points:flags_at + 5 * points])
    xs, ys, x, y = [], [], 0, 0
    for i in range(points):
        x, y = x + deltas[i], y + deltas[points + i]
        xs.append(x)
        ys.append(y)
    for first in range(0, points, 4):
        left, right = min(xs[first:first + 4]), max(xs[first:first + 4])
        bottom, top = min(ys[first:first + 4]), max(ys[first:first + 4])
        for row in range(web_font.BASELINE_ROW - top // web_font.PIXEL,
                         web_font.BASELINE_ROW - bottom // web_font.PIXEL):
            for column in range(left // web_font.PIXEL, right // web_font.PIXEL):
                assert not rows[row] & (0x80 >> column), "rectangles overlap"
                rows[row] |= 0x80 >> column
    return rows


class WebFontTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="ailen-font-")
        self.addCleanup(subprocess.run, ["rm", "-rf", self.folder])

    def make(self, name):
        path = os.path.join(self.folder, name)
        made = subprocess.run([sys.executable, TOOL, path], capture_output=True, text=True)
        self.assertEqual(made.returncode, 0, made.stderr)
        with open(path, "rb") as file:
            return file.read()

    def test_every_character_is_its_glyph_pixel_for_pixel(self):
        tables = tables_of(self.make("font.ttf"))
        glyph_of = character_map(tables["cmap"])
        glyphs = len(tables["loca"]) // 4 - 1
        offsets = struct.unpack(f">{glyphs + 1}I", tables["loca"])
        table = web_font.read_table()
        self.assertEqual(set(glyph_of), {ord(char) for char in web_font.characters()})
        for char, glyph in web_font.characters().items():
            with self.subTest(char):
                at = glyph_of[ord(char)]
                self.assertEqual(filled(tables["glyf"], offsets[at], offsets[at + 1]),
                                 table[glyph])

    def test_the_same_table_makes_the_same_bytes(self):
        self.assertEqual(self.make("a.ttf"), self.make("b.ttf"))

    def test_a_damaged_table_is_refused(self):
        damaged = os.path.join(self.folder, "font_8x16.cpp")
        with open(web_font.TABLE) as table, open(damaged, "w") as copy:
            copy.write(table.read().replace("0x7e, ", "", 1))
        with self.assertRaisesRegex(ValueError, "4095 bytes of glyphs, not 4096"):
            web_font.read_table(damaged)


if __name__ == "__main__":
    unittest.main()
