#!/usr/bin/env python3
"""Draws the game's ten pictures into assets/, their contact sheet into docs/assets.png, the
desktop icons, the alien at the icon theme's usual sizes, into desktop/icons/, with the same
sizes in one Windows icon file (ailen.ico) for the Windows programs, and the page's icons into
web/: the alien at the sizes browsers install an app with, and a maskable one, the alien inside
the safe zone on black, which a phone may cut to any shape.

    python3 tools/make_assets.py           writes the files
    python3 tools/make_assets.py --check   draws them into a temporary folder and compares them
                                           byte for byte with the committed files; exit status 1
                                           on any difference

The pictures are listed, with their sizes and drawings, in tools/art/pictures.txt; the
drawings are the short programs in tools/art/ (see DRAWINGS). Python 3 standard library only.
"""

import argparse
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools" / "art"))

import ico  # noqa: E402
import png  # noqa: E402
from alien import alien  # noqa: E402
from beam import beam  # noqa: E402
from raster import Image  # noqa: E402
from explosion import explosion  # noqa: E402
from sheet import contact_sheet  # noqa: E402
from ship import ship, ship_firing  # noqa: E402

DRAWINGS = {"alien": alien, "explosion": explosion, "ship": ship, "ship_firing": ship_firing}
DRAWINGS.update({"beam%d" % stage: beam(stage) for stage in range(1, 7)})
MANIFEST = ROOT / "tools" / "art" / "pictures.txt"
SHEET = Path("docs") / "assets.png"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICONS = Path("desktop") / "icons"
ALIEN_SIZE = 52  # the size the alien is drawn for in the game
WEB_ICONS = Path("web")
WEB_ICON_SIZES = (192, 512)
MASKABLE_SIZE = 512
# A maskable icon keeps what matters in the central circle of 80% of its width; the alien's
# pixels reach at most 32 drawing units from its centre (the halo's rim and the claws).
SAFE_ZONE = 0.8
ALIEN_REACH = 32


def read_manifest():
    """(file name, width, height, drawing name) for each picture, in the manifest's order."""
    entries = []
    for line in MANIFEST.read_text().splitlines():
        if line.strip() and not line.startswith("#"):
            name, width, height, drawing = line.split()
            entries.append((name, int(width), int(height), drawing))
    return entries


def write_all(root):
    """Writes the pictures, the sheet and the icons under `root`; returns their paths relative
    to it."""
    (root / "assets").mkdir(parents=True, exist_ok=True)
    (root / SHEET.parent).mkdir(parents=True, exist_ok=True)
    pictures = {}
    written = []
    for name, width, height, drawing in read_manifest():
        image = DRAWINGS[drawing](width, height)
        pictures[name] = image
        written.append(write_png(root, Path("assets") / name, image))
    written.append(write_png(root, SHEET, contact_sheet(pictures)))
    (root / ICONS).mkdir(parents=True, exist_ok=True)
    icons = []
    for size in ICON_SIZES:
        path = write_png(root, ICONS / ("ailen-%d.png" % size),
                         alien(size, size, zoom=size / ALIEN_SIZE))
        icons.append((size, (root / path).read_bytes()))
        written.append(path)
    (root / ICONS / "ailen.ico").write_bytes(ico.encode(icons))
    written.append(ICONS / "ailen.ico")
    (root / WEB_ICONS).mkdir(parents=True, exist_ok=True)
    for size in WEB_ICON_SIZES:
        written.append(write_png(root, WEB_ICONS / ("icon-%d.png" % size),
                                 alien(size, size, zoom=size / ALIEN_SIZE)))
    written.append(write_png(root, WEB_ICONS / ("icon-maskable-%d.png" % MASKABLE_SIZE),
                             maskable_alien(MASKABLE_SIZE)))
    return written


def maskable_alien(size):
    """The alien at a whole zoom that keeps it inside the safe zone, centred on opaque black."""
    zoom = int(size * SAFE_ZONE / 2 / ALIEN_REACH)
    drawn = ALIEN_SIZE * zoom
    icon = Image(size, size, background=(0, 0, 0, 1.0))
    icon.over(alien(drawn, drawn, zoom=zoom), (size - drawn) // 2, (size - drawn) // 2)
    return icon


def write_png(root, path, image):
    (root / path).write_bytes(png.encode(image.width, image.height, image.rgba8()))
    return path


def check():
    """True when freshly drawn files equal the committed ones, byte for byte."""
    with tempfile.TemporaryDirectory() as scratch:
        fresh = Path(scratch)
        differing = [path for path in write_all(fresh)
                     if not (ROOT / path).is_file() or
                     (ROOT / path).read_bytes() != (fresh / path).read_bytes()]
    for path in differing:
        print("differs from its source: %s" % path, file=sys.stderr)
    return not differing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare freshly drawn files with the committed ones")
    args = parser.parse_args()
    if args.check:
        ok = check()
        print("assets match their sources" if ok else "assets are stale: run tools/make_assets.py")
        return 0 if ok else 1
    for path in write_all(ROOT):
        print("wrote %s" % path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
