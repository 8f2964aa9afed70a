#!/usr/bin/env python3
"""Writes the offline worker's list into a built page's folder: LIST (offline_files.js), which
gives the build its name, a hash over every file the folder serves, and lists each file for the
worker (web/offline_worker.js) to keep, with its SHA-256, which the worker checks.

    python3 tools/page_offline.py FOLDER

The list comes from the folder itself, so whatever the build puts there is kept; the worker
encodes each name into its address. A name that is not UTF-8 has no address that a browser
asks for, so a folder holding one is refused and its list left unwritten. Python 3 standard
library only.
"""

import argparse
import hashlib
import json
import os
import sys
from pathlib import Path

LIST = "offline_files.js"
NAME_LENGTH = 16  # hexadecimal digits of the hash: 64 bits


class UnlistableName(Exception):
    """A file whose name cannot be an address."""


def digests(folder):
    """{file name: SHA-256 in hexadecimal} of every file in `folder` but the list itself."""
    files = {}
    for path in sorted(Path(folder).iterdir()):
        if path.is_file() and path.name != LIST:
            try:
                path.name.encode()
            except UnicodeEncodeError:
                raise UnlistableName("%r is not a name in UTF-8" % os.fsencode(path.name))
            files[path.name] = hashlib.sha256(path.read_bytes()).hexdigest()
    return files


def build_name(files):
    """A hash over the files' names and contents: it changes whenever any file does."""
    lines = "".join("%s %s\n" % (name, digest) for name, digest in sorted(files.items()))
    return hashlib.sha256(lines.encode()).hexdigest()[:NAME_LENGTH]


def write_list(folder):
    files = digests(folder)
    build = {"name": build_name(files), "files": files}
    text = ("// Written by tools/page_offline.py from the build's folder.\n"
            "self.offlineBuild = %s;\n" % json.dumps(build, indent=1, sort_keys=True))
    (Path(folder) / LIST).write_text(text)
    return build["name"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="the built page's folder, such as build/web")
    args = parser.parse_args()
    try:
        print("%s: build %s" % (Path(args.folder) / LIST, write_list(args.folder)))
    except UnlistableName as refusal:
        print("page_offline.py: %s: %s; the offline worker could not keep it" % (
            args.folder, refusal), file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
