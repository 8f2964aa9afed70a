"""A reader of Windows shortcuts (.lnk files, the shell-link format): enough of it to tell what a
shortcut starts, with which arguments, in which folder.

The layout: a 76-byte header whose flags say which parts follow; the target as a shell item ID
list (skipped); the LinkInfo with the target's local path; then counted strings: the
description, the relative path, the working folder, the arguments and the icon's location.
"""

import struct
from dataclasses import dataclass

HEADER_SIZE = 0x4C
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")
(HAS_TARGET_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR,
 HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE) = (1 << bit for bit in range(8))
STRINGS = ((HAS_NAME, "description"), (HAS_RELATIVE_PATH, "relative_path"),
           (HAS_WORKING_DIR, "working_dir"), (HAS_ARGUMENTS, "arguments"),
           (HAS_ICON_LOCATION, "icon_location"))
# LinkInfo: its flag for a local path, and the header size from which Unicode offsets follow.
VOLUME_ID_AND_LOCAL_BASE_PATH = 1
LINK_INFO_UNICODE_HEADER_SIZE = 0x24


@dataclass
class ShellLink:
    target: str = ""
    description: str = ""
    relative_path: str = ""
    working_dir: str = ""
    arguments: str = ""
    icon_location: str = ""


def _c_string(data, offset, unicode):
    if unicode:
        end = offset
        while data[end:end + 2] != b"\0\0":
            if end >= len(data):
                raise ValueError("a string without its end")
            end += 2
        return data[offset:end].decode("utf-16-le")
    # ANSI strings are in the system's code page; Western Windows uses 1252.
    return data[offset:data.index(b"\0", offset)].decode("cp1252")


def _local_path(info):
    """The target's local path from a LinkInfo structure, or "" if it names none."""
    (header_size, flags, _, base_offset, _, suffix_offset) = struct.unpack_from("<6I", info, 4)
    if not flags & VOLUME_ID_AND_LOCAL_BASE_PATH:
        return ""
    if header_size >= LINK_INFO_UNICODE_HEADER_SIZE:
        base_offset, suffix_offset = struct.unpack_from("<2I", info, 0x1C)
        return _c_string(info, base_offset, True) + _c_string(info, suffix_offset, True)
    return _c_string(info, base_offset, False) + _c_string(info, suffix_offset, False)


def read_shell_link(path):
    """The ShellLink in the file at `path`; ValueError if the file is not one."""
    with open(path, "rb") as link:
        data = link.read()
    if len(data) < HEADER_SIZE or data[:4] != struct.pack("<I", HEADER_SIZE) \
            or data[4:20] != LINK_CLSID:
        raise ValueError(f"{path} is not a shell link")
    try:
        (flags,) = struct.unpack_from("<I", data, 0x14)
        shortcut = ShellLink()
        offset = HEADER_SIZE
        if flags & HAS_TARGET_ID_LIST:
            (size,) = struct.unpack_from("<H", data, offset)
            offset += 2 + size
        if flags & HAS_LINK_INFO:
            (size,) = struct.unpack_from("<I", data, offset)
            shortcut.target = _local_path(data[offset:offset + size])
            offset += size
        width = 2 if flags & IS_UNICODE else 1
        for flag, field in STRINGS:
            if flags & flag:
                (count,) = struct.unpack_from("<H", data, offset)
                text = data[offset + 2:offset + 2 + count * width]
                if len(text) != count * width:
                    raise ValueError(f"{path}: its {field} is cut short")
                # Wine counts a closing NUL in the string, Windows does not.
                setattr(shortcut, field, text.decode(
                    "utf-16-le" if flags & IS_UNICODE else "cp1252").rstrip("\0"))
                offset += 2 + count * width
        return shortcut
    except (struct.error, IndexError) as problem:
        raise ValueError(f"{path}: a shell link cut short ({problem})") from None
