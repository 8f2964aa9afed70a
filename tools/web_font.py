#!/usr/bin/env python3
"""Writes the game's 8 x 16 font as a TrueType font for the web page, so that the page's headings,
buttons and texts are written in the letters the game's screen shows.

    python3 tools/web_font.py FILE

The glyphs come from the platform's own table (platform/text/font_8x16.cpp, which
tools/extract_font.py writes), the only source of the font: every lit pixel becomes a square of
the outline, so at 16 CSS pixels a size (or any whole multiple) each pixel of the font covers
whole pixels of the screen and the letters stay as sharp as the game's. The printable glyphs of
code page 437 are mapped to their Unicode characters, and the four arrows also to the arrows the
page's touch pad shows. The file is the same bytes for the same table. Python 3 standard library
only.
"""

import argparse
import re
import struct
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
TABLE = REPO / "platform" / "text" / "font_8x16.cpp"

FAMILY = "ailen 8x16"
POSTSCRIPT_NAME = "ailen-8x16"
CELL_WIDTH = 8
CELL_HEIGHT = 16
PIXEL = 128  # font units a pixel: the em is the cell's height
UNITS_PER_EM = CELL_HEIGHT * PIXEL
BASELINE_ROW = 12  # the first row below the baseline: descenders reach into rows 12 to 15
ASCENT = BASELINE_ROW * PIXEL
DESCENT = (CELL_HEIGHT - BASELINE_ROW) * PIXEL
ADVANCE = CELL_WIDTH * PIXEL

# Glyphs below 0x20 that code page 437 draws as arrows, and the characters they stand for: the
# ones Unicode gives them, and the pad's own (U+25B6 and U+25C0).
ARROWS = {0x10: "\u25ba\u25b6", 0x11: "\u25c4\u25c0", 0x1E: "\u25b2", 0x1F: "\u25bc"}


def read_table(path=TABLE):
    """The 256 glyphs of the platform's table, each 16 rows of one byte, leftmost pixel in the
    top bit."""
    body = Path(path).read_text().split("{", 1)[1]
    values = [int(value, 16) for value in re.findall(r"0x([0-9a-fA-F]{2})", body)]
    if len(values) != 256 * CELL_HEIGHT:
        raise ValueError("%s holds %d bytes of glyphs, not %d" % (path, len(values),
                                                                  256 * CELL_HEIGHT))
    return [values[i:i + CELL_HEIGHT] for i in range(0, len(values), CELL_HEIGHT)]


def characters():
    """{Unicode character: glyph number} of every glyph the font carries."""
    mapped = {}
    for glyph in range(0x20, 0x100):
        if glyph == 0x7F:
            continue  # code page 437's house; Python's code page reads it as DEL
        mapped[bytes([glyph]).decode("cp437")] = glyph
    for glyph, chars in ARROWS.items():
        for char in chars:
            mapped[char] = glyph
    return mapped


def rectangles(rows):
    """A glyph's lit pixels as rectangles (left, top, right, bottom) in pixels: each row's runs,
    a run joined with the same run in the rows right below it."""
    runs = []
    for y, bits in enumerate(rows):
        x = 0
        while x < CELL_WIDTH:
            if bits & (0x80 >> x):
                start = x
                while x < CELL_WIDTH and bits & (0x80 >> x):
                    x += 1
                runs.append((start, y, x, y + 1))
            else:
                x += 1
    joined = []
    for left, top, right, bottom in runs:
        for i, (l, t, r, b) in enumerate(joined):
            if (l, r, b) == (left, right, top):
                joined[i] = (l, t, r, bottom)
                break
        else:
            joined.append((left, top, right, bottom))
    return joined


def outline(rows):
    """The glyf entry of one glyph: a clockwise square contour per rectangle, or b"" when it is
    empty."""
    boxes = rectangles(rows)
    if not boxes:
        return b"", 0
    points = []
    for left, top, right, bottom in boxes:
        x0, x1 = left * PIXEL, right * PIXEL
        y0, y1 = (BASELINE_ROW - bottom) * PIXEL, (BASELINE_ROW - top) * PIXEL
        points.append([(x0, y0), (x0, y1), (x1, y1), (x1, y0)])
    xs = [x for contour in points for x, _ in contour]
    ys = [y for contour in points for _, y in contour]
    data = struct.pack(">hhhhh", len(points), min(xs), min(ys), max(xs), max(ys))
    data += struct.pack(">%dH" % len(points), *[4 * i + 3 for i in range(len(points))])
    data += struct.pack(">H", 0)  # no instructions
    flat = [point for contour in points for point in contour]
    data += bytes([0x01] * len(flat))  # on the curve, coordinates as 16-bit deltas
    for axis in (0, 1):
        previous = 0
        for point in flat:
            data += struct.pack(">h", point[axis] - previous)
            previous = point[axis]
    return data + b"\0" * (-len(data) % 4), min(xs)


def cmap_table(glyph_ids):
    """A format 4 cmap of `glyph_ids` ({code point: glyph id}), one segment a character."""
    codes = sorted(glyph_ids) + [0xFFFF]
    count = len(codes)
    search = 2 ** (count.bit_length() - 1)
    subtable = struct.pack(">HHHH", count * 2, search * 2, search.bit_length() - 1,
                           count * 2 - search * 2)
    subtable += struct.pack(">%dH" % count, *codes) + b"\0\0"
    subtable += struct.pack(">%dH" % count, *codes)
    subtable += struct.pack(">%dH" % count, *[(glyph_ids.get(code, 0) - code) % 0x10000
                                              for code in codes])
    subtable += b"\0\0" * count
    header = struct.pack(">HHH", 4, 6 + len(subtable), 0)
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + header + subtable


def name_table():
    names = {1: FAMILY, 2: "Regular", 3: POSTSCRIPT_NAME, 4: FAMILY, 6: POSTSCRIPT_NAME}
    records, strings = b"", b""
    for name_id, text in names.items():
        encoded = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, name_id, len(encoded), len(strings))
        strings += encoded
    return struct.pack(">HHH", 0, len(names), 6 + len(records)) + records + strings


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def font(table):
    by_char = characters()
    glyphs = sorted(set(by_char.values()))
    # Glyph 0 is the empty .notdef, each carried glyph follows in the table's order.
    glyph_id = {glyph: i + 1 for i, glyph in enumerate(glyphs)}
    outlines = [(b"", 0)] + [outline(table[glyph]) for glyph in glyphs]
    count = len(outlines)
    glyf = b"".join(data for data, _ in outlines)
    offsets, at = [], 0
    for data, _ in outlines:
        offsets.append(at)
        at += len(data)
    offsets.append(at)
    boxes = [struct.unpack(">hhhhh", data[:10]) for data, _ in outlines if data]
    most_points = max(len(rectangles(table[glyph])) * 4 for glyph in glyphs)
    most_contours = max(len(rectangles(table[glyph])) for glyph in glyphs)
    x_min = min(box[1] for box in boxes)
    y_min = min(box[2] for box in boxes)
    x_max = max(box[3] for box in boxes)
    y_max = max(box[4] for box in boxes)
    codes = sorted(ord(char) for char in by_char)

    tables = {
        # Version, revision, checksum adjustment (set below), magic, flags (baseline at 0, whole
        # pixels a size), the em, no dates, the box of every glyph, style, smallest size, long
        # offsets.
        b"head": struct.pack(">IIIIHHQQhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5,
                             0x000B, UNITS_PER_EM, 0, 0, x_min, y_min, x_max, y_max, 0,
                             CELL_HEIGHT // 2, 2, 1, 0),
        b"hhea": struct.pack(">IhhhHhhhhhh5hH", 0x00010000, ASCENT, -DESCENT, 0, ADVANCE, 0,
                             0, x_max, 1, 0, 0, 0, 0, 0, 0, 0, count),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, count, most_points,
                             most_contours, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"OS/2": struct.pack(">HhHHHhhhhhhhhhhh10sIIII4sHHHhhhHHIIhhHHH", 4, ADVANCE, 400, 5, 0,
                             ADVANCE, PIXEL * 7, 0, PIXEL, ADVANCE, PIXEL * 7, 0, PIXEL * 4,
                             PIXEL, PIXEL * 4, 0, bytes([2, 11, 6, 9, 0, 0, 0, 0, 0, 0]), 1, 0, 0,
                             0, b"AILN", 0x40, codes[0], min(codes[-1], 0xFFFF), ASCENT,
                             -DESCENT, 0, ASCENT, DESCENT, 1, 0, PIXEL * 7, PIXEL * 10, 0, 32,
                             1),
        b"hmtx": b"".join(struct.pack(">Hh", ADVANCE, lsb) for _, lsb in outlines),
        b"cmap": cmap_table({ord(char): glyph_id[glyph] for char, glyph in by_char.items()}),
        b"loca": struct.pack(">%dI" % len(offsets), *offsets),
        b"glyf": glyf,
        b"name": name_table(),
        # Version 3 (no glyph names), upright, the underline at the cell's row below the
        # baseline, fixed pitch.
        b"post": struct.pack(">IIhhIIIII", 0x00030000, 0, -PIXEL, PIXEL, 1, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    search = 2 ** (len(tags).bit_length() - 1)
    header = struct.pack(">IHHHH", 0x00010000, len(tags), search * 16,
                         search.bit_length() - 1, len(tags) * 16 - search * 16)
    directory, body = b"", b""
    at = len(header) + 16 * len(tags)
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), at + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    whole = header + directory + body
    adjustment = (0xB1B0AFBA - checksum(whole)) & 0xFFFFFFFF
    head_at = at + sum(len(tables[tag]) + (-len(tables[tag]) % 4)
                       for tag in tags[:tags.index(b"head")])
    return whole[:head_at + 8] + struct.pack(">I", adjustment) + whole[head_at + 12:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file", help="the font file to write, such as build/web/font_8x16.ttf")
    args = parser.parse_args()
    try:
        data = font(read_table())
    except (OSError, ValueError) as problem:
        print("web_font.py: %s" % problem, file=sys.stderr)
        return 1
    Path(args.file).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
