"""A Windows icon file holding PNG pictures, one per size (read by Windows Vista and later)."""

import struct


def encode(pictures):
    """`pictures`: (size, PNG bytes) pairs, square, at most 256 pixels; returns the .ico bytes."""
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for size, data in pictures:
        # A size of 256 is written as 0: the field has one byte.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + entries + b"".join(data for _, data in pictures)
