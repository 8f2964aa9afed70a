"""The player's ship, nose up, and the same ship with its shot leaving the nose cannon.

The ship is mirror-symmetric about x = 21. Rows above the cannon (y < 6) stay empty on the
plain ship so that the firing picture can show the bolt inside the same box.
"""

from raster import Canvas, Image, mix, with_alpha

MID = 21.0
HULL_LIGHT = (222, 232, 246, 1.0)
HULL_DARK = (92, 108, 146, 1.0)
WING_LIGHT = (120, 150, 210, 1.0)
WING_DARK = (40, 58, 110, 1.0)
STRIPE = (236, 64, 72, 1.0)
GUNMETAL = (70, 76, 92, 1.0)
POD_LIGHT = (150, 160, 184, 1.0)
GLASS = (70, 210, 255, 1.0)
FLAME_OUTER = (255, 96, 24, 0.85)
FLAME_INNER = (255, 236, 150, 1.0)
BOLT = (255, 250, 170, 1.0)
FLASH = (255, 190, 60, 0.9)


def _mirror(points):
    """The points plus their mirror images, as one closed outline."""
    return points + [(2 * MID - x, y) for x, y in reversed(points)]


def _hull(x, y):
    """Light on the left flank, darker to the right and towards the tail."""
    return mix(mix(HULL_LIGHT, HULL_DARK, (x - 15.0) / 14.0), HULL_DARK, (y - 20.0) / 30.0)


def _wing(x, y):
    return mix(WING_LIGHT, WING_DARK, (y - 20.0) / 17.0 + abs(x - MID) / 60.0)


def _flames(c, length):
    for x in (MID - 6.5, MID + 6.5):
        c.glow(x, 39.0, 4.0, length, FLAME_OUTER)
        tip = 38.0 + length * 0.8
        c.polygon([(x - 1.8, 38.0), (x + 1.8, 38.0), (x, tip)],
                  lambda px, py, tip=tip: with_alpha(FLAME_INNER, (tip - py) / (tip - 37.0)))


def _body(c):
    # Wings, swept back, with cannons and red stripes at their tips.
    c.polygon(_mirror([(15.0, 34.0), (1.5, 36.0), (1.5, 31.0), (17.0, 17.5)]), _wing)
    for side in (1, -1):
        tip = MID - side * 18.5
        c.rect(tip - 1.0, 24.0, tip + 1.0, 36.5, GUNMETAL)
        c.rect(tip - 0.6, 23.0, tip + 0.6, 24.0, (160, 170, 190, 1.0))
        c.polygon([(MID - side * 13.5, 26.5), (MID - side * 16.0, 26.5),
                   (MID - side * 16.0, 33.5), (MID - side * 13.5, 33.5)], STRIPE)
    # Engine pods under the wings.
    for x in (MID - 6.5, MID + 6.5):
        c.rect(x - 2.0, 35.0, x + 2.0, 38.6, (48, 48, 60, 1.0))
        c.ellipse(x, 30.5, 2.8, 6.0,
                  lambda px, py, x=x: mix(POD_LIGHT, GUNMETAL, (px - x + 2.0) / 4.0))
    # Fuselage, nose cannon and cockpit.
    c.rect(MID - 0.9, 6.5, MID + 0.9, 12.0, GUNMETAL)
    c.polygon(_mirror([(MID - 1.6, 10.0), (MID - 3.6, 15.0), (MID - 5.0, 24.0),
                       (MID - 5.0, 35.0), (MID - 3.0, 38.0)]), _hull)
    c.ellipse(MID, 21.0, 2.6, 5.2, GLASS)
    c.ellipse(MID - 0.9, 19.0, 0.9, 1.8, (230, 255, 255, 0.9))
    c.rect(MID - 0.8, 29.0, MID + 0.8, 35.0, STRIPE)


def ship(width, height) -> Image:
    c = Canvas(width, height)
    _flames(c, 7.0)
    _body(c)
    return c.image()


def ship_firing(width, height) -> Image:
    c = Canvas(width, height)
    _flames(c, 8.0)
    _body(c)
    # The bolt leaving the cannon, and the flash at its mouth.
    c.glow(MID, 6.5, 8.0, 5.0, FLASH)
    for dx in (-5.0, 5.0):
        c.line(MID + dx * 0.3, 6.5, MID + dx, 4.5, 0.8, with_alpha(FLASH, 0.9))
    c.glow(MID, 3.5, 3.0, 4.5, with_alpha(BOLT, 0.95))
    c.ellipse(MID, 3.5, 1.3, 3.5, BOLT)
    c.ellipse(MID, 3.0, 0.6, 2.5, (255, 255, 255, 1.0))
    return c.image()
